#pragma once
// The game booted on the shipped content pack as the app boots it (the economy's panels registered), up to
// the title screen, with helpers to open the reward and task windows and to run the frame loop until a
// window's opening clip has shown its OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/Economy.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/TaskData.h"
#include "state/start/StartWorld.h"

namespace economytest {

// One run of the game. Runs come one after another in a test when a "next launch" is needed.
class Game {
public:
    explicit Game(const std::string& prefsFrom = {}) {
        Zelt::GameStartClasses::Clear();  // each run's engine brings fresh singletons, bus and start-up slots
        starttest::openings.clear();
        world = std::make_unique<engine::testing::TestWorld>(starttest::NoCanvasRoot());
        if (!prefsFrom.empty())
            std::filesystem::copy_file(prefsFrom, world->dataDir() + "/prefs.json",
                                       std::filesystem::copy_options::overwrite_existing);
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/../../content");
        engine::Device::Reset();
        engine::AudioDevice::UseNull().Clear();
        engine::Launch().language = "English";
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        Zelt::InstallFrameworkServices();
        RegisterTutorialComponents();
        RegisterGameStart();
        RegisterEconomy();
        tutorialstate::SetFinished();  // these runs are about the economy, not the tutorial
        LoadStartScene();
        engine::SetupUi(world->engine());
        world->Step(3);  // the title screen
    }
    ~Game() {
        world.reset();
        engine::Launch().language.clear();
    }

    engine::GameObject* Find(const std::string& path) const { return world->Find(path); }
    std::string TextAt(const std::string& path) const {
        auto* g = Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    // Steps until the object at `path` is active (at most `seconds`); false when it never shows.
    bool StepUntilActive(const std::string& path, float seconds = 3) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (auto* g = Find(path); g && g->activeInHierarchy()) return true;
            world->Step();
        }
        return false;
    }
    // Keeps the preferences as they are now and hands back where they were written.
    std::string KeepPrefs(const std::string& into) {
        engine::PlayerPrefs::Save();
        std::filesystem::copy_file(world->dataDir() + "/prefs.json", into, std::filesystem::copy_options::overwrite_existing);
        return into;
    }

    std::unique_ptr<engine::testing::TestWorld> world;
};

inline std::shared_ptr<engine::Sprite> Picture(int w, int h) {
    auto tex = engine::Texture::Create(w, h);
    for (std::size_t i = 0; i < tex->rgba.size(); i += 4) {
        tex->rgba[i] = 255;
        tex->rgba[i + 1] = 140;
        tex->rgba[i + 2] = 190;
        tex->rgba[i + 3] = 255;
    }
    return engine::Sprite::Create(tex, "picture");
}

// Marks tasks done without opening anything, as earlier runs of a returning player left them.
inline void StoreDone(std::initializer_list<int> ids) {
    Zelt::VessaData::Instance().SetBool(ConstClass::isNewTask, true);
    for (int id : ids) Zelt::VessaData::Instance().SetBool(ConstClass::TaskState + std::to_string(id), true);
}

}  // namespace economytest
