#pragma once
// The game booted on the shipped content with the wardrobe and the economy's panels, a finished tutorial, and
// an ad service that holds each rewarded video until the test lets it pay (as a video ends on its own).
#include <functional>
#include <string>
#include <vector>

#include "economy/Economy.h"
#include "economy/RewardPanel.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tables/CommonData.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "support/Golden.h"
#include "tests/character/dress/DressWorld.h"

namespace goldtest {

class HeldAds : public Zelt::IAds {
public:
    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()> callback, const std::string& scene, DontRequireLocation) override {
        scenes.push_back(scene);
        pending = std::move(callback);
        return true;
    }
    void PlayInsertAds(std::function<void()>, const std::string&) override {}
    void ShowBanner(int) override { banner = true; }
    void HideBanner() override { banner = false; }
    // The video ends and pays.
    void Pay() {
        auto paid = std::move(pending);
        pending = nullptr;
        if (paid) paid();
    }
    std::vector<std::string> scenes;
    std::function<void()> pending;
    bool banner = false;
};

inline const std::string kGold = "CanvasRoot/Canvas/GetGoldPanel(Clone)";
inline const std::string kUnlock = "CanvasRoot/Canvas/GoldUnlockPanel(Clone)";
inline const std::string kSign = "CanvasRoot/CanvasWindows/SignPanel(Clone)";
inline const std::string kReward = "CanvasRoot/Canvas/RewardPanel(Clone)";

class GoldWorld : public dresstest::DressWorld {
public:
    HeldAds* held = nullptr;

    GoldWorld() { RegisterEconomy(); }

    void SetUp() override {
        engine::Time::SetUtcOffsetMinutes(0);
        // Not a tutorial test: the tutorial is over before the game boots (its registry reads it on waking).
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        BootGame();
        auto ads = std::make_unique<HeldAds>();
        held = ads.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(ads));
        Zelt::VessaData::Instance().SetInt("guideStepIndex", 99);
        // The new-player tasks are done but for the big one (so the daily set is not on yet): no task window
        // comes up over the windows under test unless a test opens a task again.
        Zelt::VessaData::Instance().SetBool(ConstClass::isNewTask, true);
        for (int id = 0; id <= 6; ++id) SetTaskDone(id, true);
    }
    static void SetTaskDone(int id, bool done) {
        Zelt::VessaData::Instance().SetBool(ConstClass::TaskState + std::to_string(id), done);
    }

    static void SetGlobal(const std::string& key, const std::string& value) {
        Zelt::CommonData::Instance().GlobalTable[key].param1 = value;
        MakerCommonData::Instance().GlobalTable[key].param1 = value;
    }
    static int Gold() { return GameData::Instance().Gold(); }
    static void SetGold(int v) { GameData::Instance().Gold(v); }
    std::string TextAt(const std::string& path) const {
        auto* g = world.Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const {
        auto* g = world.Find(path);
        return g && g->activeInHierarchy();
    }
    // Runs the frame loop until the reward window's OK shows, then taps it; false when it never shows.
    bool CloseReward() {
        for (int i = 0; i < 180 && !Shown(kReward + "/Ani/BG/OK"); ++i) world.Step();
        if (!world.Tap(kReward + "/Ani/BG/OK")) return false;
        world.Step(2);
        return true;
    }
    static bool IsOpen(const char* name) { return Zelt::PanelController::Instance().Get(name) != nullptr; }
    // Moves the wall clock on by whole days (the script's "time +S").
    static void NextDay(int days = 1) { engine::Time::MoveWallClock(std::int64_t(days) * 86400); }
    // Today's date as "getGoldDay" keeps it, `daysAgo` days back.
    static int Stamp(int daysAgo = 0) {
        std::tm t = engine::Time::LocalNow();
        t.tm_mday -= daysAgo;
        std::time_t s = timegm(&t);
        gmtime_r(&s, &t);
        return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    }
    void ExpectGolden(const char* name) {
        engine::Renderer* renderer = engine::Renderer::Current();
        std::unique_ptr<engine::Renderer> own;
        if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(world.engine())).get();
        auto picture = renderer->RenderScene(960, 540);
        ASSERT_TRUE(picture);
        engine::testing::ExpectMatchesGolden(*picture, std::string(DRESSUP_FIXTURES "/economy/") + name,
                                             std::string("economy/") + name, 8);
    }
};

}  // namespace goldtest
