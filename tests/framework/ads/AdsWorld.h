#pragma once
// A headless world that boots the app's launcher with the framework services and the ad services, over the
// SDK and device stand-ins, with the player state hooked in as the app hooks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/ads/MediationSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Launch.h"
#include "engine/device/Device.h"
#include "engine/media/AudioDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/ADS_TestSDK.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/FrameworkServices.h"
#include "state/GameData.h"
#include "state/StateHooks.h"
#include "state/TaskData.h"
#include "support/TestWorld.h"

namespace adstest {

// What the ad services counted into the game's player state, read from the state itself.
struct PlayerState {
    int rewardAge() const { return ::GameData::Instance().Age_RewardADS(); }
    int insertAge() const { return ::GameData::Instance().Age_InsertADS(); }
    int adTask() const { return TaskData::Instance().addADSTimes(); }
    int firstRewardId() const { return ::GameData::Instance().FirstRewardID(); }
};

class AdsWorld : public ::testing::Test {
public:
    engine::testing::TestWorld world;
    PlayerState game;

    AdsWorld() {
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        Zelt::GameStartClasses::Clear();
        Zelt::InstallFrameworkServices();
        Zelt::RegisterAdsServices();
        Zelt::PanelController::SetClickSoundPlayer({});
        engine::SetupUi(world.engine());
        engine::Device::Reset();
        engine::InstallAds(world.engine());
        engine::InstallDevice(world.engine());
        engine::AudioDevice::UseNull().Clear();
        engine::Launch().language = "English";
        Zelt::ADS_Mediation::ReloadConfiguration();
        InstallStateHooks();  // as the app boots: the ad services count into the player state
        TaskData::Instance().TaskType = 1;  // the daily tasks are current, so the daily ad task counts
    }
    ~AdsWorld() override {
        engine::Launch().language.clear();
    }

    // Puts the launcher on "CanvasRoot" and runs start-up (FrameWorkInit, then FrameWorkLanuch) and the
    // SDK's first loads.
    void Boot(bool debug) {
        auto* launcher = world.Find("CanvasRoot")->AddComponent<Zelt::GameLanuch>();
        launcher->isDebug = debug;
        world.Step(4);
    }

    static engine::MediationSdk& Sdk() { return engine::MediationSdk::Instance(); }
    static Zelt::IAds* Ads() { return Zelt::AdsController::Instance().AdsInstance(); }
    static const std::string& RewardedUnit() { return Zelt::ADS_Mediation::InstanceID(); }
    static const std::string& InsertUnit() { return Zelt::ADS_Mediation::InterstitialID(); }

    // The values the Java side heard through "PlayintAds", in order.
    static std::vector<std::string> PlayingCalls() {
        std::vector<std::string> out;
        for (auto& c : engine::Device::Calls())
            if (c.name == "CallStatic" && c.args.size() == 3 && c.args[1] == "PlayintAds") out.push_back(c.args[2]);
        return out;
    }

    engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
    bool Active(const std::string& path) const {
        auto* g = world.Find(path);
        return g && g->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        engine::GameObject* g = world.Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    // A panel is open: registered and its root shown.
    static bool Open(const std::string& name) {
        auto* p = Zelt::PanelController::Instance().Get(name);
        auto* root = p ? p->panelObject() : nullptr;
        auto* cg = root ? root->GetComponent<engine::CanvasGroup>() : nullptr;
        return cg && cg->alpha() == 1.0f;
    }
    static int Pref(const std::string& key) { return Zelt::VessaData::Instance().GetInt(key, 0); }
};

}  // namespace adstest
