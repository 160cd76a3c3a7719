#pragma once
// A headless world for the game state: a content pack written per test into the world's temporary folder
// (tables, attachment lists, window templates), every registry and bus entry fresh, and optionally the
// launcher booted on "CanvasRoot" so routines that outlive panels have their host.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/core/Paths.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/launcher/IGame.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/DressData.h"
#include "character/SpineManager.h"
#include "hub/MakerData.h"
#include "hub/SlideData.h"
#include "state/TaskData.h"
#include "support/TestWorld.h"

namespace statetest {

class StateWorld {
public:
    StateWorld() {
        Zelt::GameStartClasses::Clear();
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        engine::SetupUi(world.engine());
        content = world.dataDir() + "/content";
        engine::Paths::SetContentPath(content);
        // The build's generated attachment lists must not shadow the ones a test writes.
        engine::Paths::SetGeneratedPath(world.dataDir() + "/no-generated");
        // The shipped configuration (the save-file password setting) and a language list.
        std::filesystem::create_directories(content);
        std::filesystem::copy_file(DRESSUP_FIXTURES "/../../content/config.json", content + "/config.json");
        Table("default_language", {R"({"ID":11,"jsonName":"english"})"});
    }

    // A table file: the opening line, one row a line, the closing line.
    void Table(const std::string& name, const std::vector<std::string>& rows) {
        std::string text = "[\n";
        for (auto& r : rows) text += r + "\n";
        Write("Resources/Table/" + name + ".txt", text + "]\n");
    }
    void Write(const std::string& relative, const std::string& text) {
        auto file = std::filesystem::path(content) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Global(const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::string> rows;
        for (auto& [k, v] : values) rows.push_back(R"({"stringID":")" + k + R"(","param1":")" + v + R"("})");
        Table("global", rows);
    }
    // Loads the framework's and the game's copies of the tables, as start-up does.
    void LoadTables() {
        Zelt::CommonData::Init();
        MakerCommonData::Instance().Init();
    }
    Zelt::GameLanuch* BootLauncher() {
        auto* l = world.Find("CanvasRoot")->AddComponent<Zelt::GameLanuch>();
        world.Step(2);  // the start routine: FrameWorkInit, one frame, FrameWorkLanuch
        return l;
    }

    engine::testing::TestWorld world;
    std::string content;
};

}  // namespace statetest
