#include "hub/HubSamples.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "hub/MakerPanel.h"

#include "engine/core/Paths.h"
#include "engine/time/Script.h"
#include "framework/storage/LocalDataManager.h"
#include "state/GameData.h"
#include "state/records/SavedRecords.h"

namespace hubsamples {

void WriteSampleSaves(int roles, int scenes, int placed) {
    namespace fs = std::filesystem;
    const std::string& root = engine::Paths::PersistentDataPath();
    fs::create_directories(root + "/BodySave");
    fs::create_directories(root + "/RoomSave");
    auto& records = Zelt::LocalDataManager::Instance();
    static const char* hair[] = {"F2C14EFF", "7A4A2AFF", "E86FA8FF", "4A3B8CFF"};
    static const char* skin[] = {"FFE0CC", "F2C7A5", "D9A37E", "FFD9C2"};
    static const char* names[] = {"Mia", "Leo", "Yuki", "Sam"};
    for (int n = 0; n < roles; ++n) {
        LocalRoleData role;
        role.SaveID = n;
        int k = n % 4;
        // Hair front and back, eyes, brows, mouth, a top, a bottom and shoes, varied per role.
        role.RoleDataIDList({102001 + k, 103001 + k, 104001 + (n % 3), 105001, 106001 + (n % 2), 109001 + (n % 6),
                             110001 + (n % 5), 114001 + (n % 4)});
        role.HairColor = hair[k];
        role.BodyColor = skin[k];
        role.NickName = std::string(names[k]) + (n >= 4 ? " " + std::to_string(n) : "");
        role.Des = "Loves dancing";
        records.SaveData(role, "BodySave/BodySave");
    }
    for (int n = 0; n < scenes; ++n) {
        LocalRoomData scene;
        scene.SaveID = n;
        scene.BGID = 20001 + n % 8;
        for (int i = 0; i < 3; ++i) {
            LocalRoomDataItem item;
            item.type = i == 2 ? RoomMoveType::Chat : RoomMoveType::Decorate;
            item.ID = i == 2 ? 40001 : 30001 + (n * 3 + i) % 30;
            item.posX = -600.0f + 520.0f * float(i);
            item.posY = i == 2 ? 300.0f : -260.0f;
            item.scale = 1;
            item.Text = i == 2 ? std::optional<std::string>("Hello!") : std::nullopt;
            scene.localRoomDataItems.push_back(item);
        }
        records.SaveData(scene, "RoomSave/RoomSave");
    }
    // The next saves of the player go after the samples.
    GameData& data = GameData::Instance();
    if (data.BodySaveDataNum() < roles) data.BodySaveDataNum(roles);
    if (data.RoomSaveDataNum() < scenes) data.RoomSaveDataNum(scenes);
    if (placed > 0) {
        LocalMakerRoleData stage;
        for (int n = 0; n < placed && n < roles; ++n) {
            LocalRoomDataItem item;
            item.SaveID = n;
            item.posX = -480.0f + 300.0f * float(n);
            item.posY = -200.0f;
            item.scale = 0.6f;
            item.isTurn = n % 2 == 1;
            stage.makerRoleItems.push_back(item);
        }
        records.SaveData(stage, "MakerSave");
    }
}

void RegisterScriptCommand() {
    engine::ScriptCommands::Register("hub-sample", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        if (line.args.size() < 2 || line.args.size() > 3) return run.Fail("usage: hub-sample ROLES SCENES [PLACED]");
        try {
            int roles = std::stoi(line.args[0]);
            int scenes = std::stoi(line.args[1]);
            int placed = line.args.size() == 3 ? std::stoi(line.args[2]) : 0;
            if (roles < 0 || scenes < 0 || placed < 0 || roles > 100 || scenes > 100)
                return run.Fail("hub-sample: counts from 0 to 100");
            WriteSampleSaves(roles, scenes, placed);
        } catch (const std::exception&) {
            run.Fail("hub-sample: the counts are numbers");
        }
    });
    // Pictures are written on another thread: the demo waits (up to 10 s of real time) for the capture.
    engine::ScriptCommands::Register("photo-wait", [](engine::ScriptRunner& run, const engine::ScriptLine&) {
        MakerPanel* hub = MakerPanel::_instance.get();
        if (!hub) return run.Fail("photo-wait: the hub is not open");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        run.Frames(1);
        while (hub->capturing() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            run.Frames(1);
            hub = MakerPanel::_instance.get();
            if (!hub) return run.Fail("photo-wait: the hub went away");
        }
        if (hub->capturing()) return run.Fail("photo-wait: the picture was not written in 10 s");
        run.Frames(2);
    });
}

}  // namespace hubsamples
