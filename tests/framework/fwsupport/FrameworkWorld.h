#pragma once
// A headless world with the UI and the framework's services installed: fresh framework singletons and
// event bus, the panel layers found, the shipped content pack, the English language loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Launch.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/media/AudioDevice.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/AudioCtr.h"
#include "framework/feedback/ClickEffect.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/FrameworkServices.h"
#include "support/TestWorld.h"

namespace fwtest {

// The scene's sound-effect player.
inline Zelt::AudioCtr* CreateSound() {
    return engine::GameObject::Create("AudioCtr")->AddComponent<Zelt::AudioCtr>();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FrameworkWorld : public ::testing::Test {
public:
    engine::testing::TestWorld world;

    FrameworkWorld() {
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        Zelt::InstallFrameworkServices();
        engine::SetupUi(world.engine());
        engine::Device::Reset();
        engine::AudioDevice::UseNull().Clear();
        engine::Launch().language = "English";
        Zelt::PanelController::Instance().Init();
    }
    ~FrameworkWorld() override {
        engine::Launch().language.clear();
    }

    // The framework's tables and the launch language's texts, as start-up loads them.
    void LoadTexts() {
        Zelt::CommonData::Init();
        Zelt::LanguageManager::Init();
    }
    engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
    std::string TextAt(const std::string& path) const {
        engine::GameObject* g = world.Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    // Shown: the panel root's canvas group is visible.
    bool Shown(const std::string& path) const {
        engine::GameObject* g = world.Find(path);
        auto* cg = g ? g->GetComponent<engine::CanvasGroup>() : nullptr;
        return cg && cg->alpha() == 1.0f;
    }
};

}  // namespace fwtest
