#pragma once
// The game booted on the shipped content the way the app boots it, plus the scene editor: the editor is
// opened through the panel controller (behind its loading window) and driven through the frame loop. The
// gold window comes with another screen, and the hub too unless a test asks for the real one: probes record
// how they are opened. The reward window is the economy's own.
// Ad requests are recorded by an ad service standing in for the installed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "character/dress/DressPanel.h"
#include "economy/Economy.h"
#include "economy/RewardPanel.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectUtility.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/storage/Helper.h"
#include "engine/time/Clock.h"
#include "framework/storage/LocalDataManager.h"
#include "hub/RoomData.h"
#include "hub/RoomItem.h"
#include "hub/RoomMoveItem.h"
#include "hub/RoomPanel.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "tests/state/start/StartWorld.h"
#include "support/RecordingAds.h"

namespace roomtest {

using RecordingAds = engine::testing::RecordingAds;

inline const std::string kPanel = "CanvasRoot/Canvas/RoomPanel(Clone)";
inline constexpr char kGoldUnlockPanel[] = "GoldUnlockPanel";

class RoomWorld : public starttest::StartWorld {
public:
    RecordingAds* ads = nullptr;

    RoomWorld() {
        Reset();
        RegisterCharacterPanels();  // the word stickers' colour editor is the wardrobe's component
        RegisterHubComponents();
        RegisterEconomy();
        RegisterSavedRecordClasses();
        InstallStateHooks();
    }
    ~RoomWorld() override { Reset(); }

    static void Reset() {
        SingleTon<RoomData>::Reset();
        SingleTon<RoomItemMgr>::Reset();
        SingleTon<AdsInsert>::Reset();
        Zelt::SingleTon<Zelt::AdsController>::Reset();
        RoomPanel::Instance = nullptr;
    }

    // Boots to the title screen with the probes of the windows of other screens and the recording ads.
    void BootGame(bool realHub = false) {
        if (!realHub) Probe<starttest::kMakerPanel>();
        Probe<kGoldUnlockPanel>();
        FinishTutorial();
        Boot();
        auto recording = std::make_unique<RecordingAds>();
        ads = recording.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(recording));
    }

    // These tests play after the tutorial (a test of the tutorial's own path sets it back).
    static void FinishTutorial() {
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        engine::PlayerPrefs::SetInt("GuideNextID", 0);
        // ...on a day already signed in, so the hub's calendar does not open over it.
        engine::PlayerPrefs::SetString("SigninData", Zelt::Helper::FormatDayStamp(engine::Time::LocalNow()));
    }

    RoomPanel* Open(engine::Args args) {
        auto* panel = Zelt::PanelController::Instance().Open<RoomPanel>(std::move(args));
        world.StepSeconds(1.2f);  // the loading window's two half-second waits
        return panel;
    }
    RoomPanel* OpenCreate() { return Open({PanelOpenType::Create}); }
    RoomPanel* Panel() const { return Zelt::PanelController::Instance().Get<RoomPanel>(); }

    static std::shared_ptr<RoomItem> Cell(int id) {
        auto& all = RoomData::Instance().RoomAllGridItem();
        auto it = all.find(id);
        return it == all.end() ? nullptr : it->second;
    }
    // Taps the catalogue cell of `id` on screen: its tab first, then the cell.
    void TapCell(int id) {
        auto c = Cell(id);
        ASSERT_TRUE(c) << id;
        TapTab(c->m_table.categoryId);
        world.TapAt(Centre(c->transform.get()));
        world.Step();
    }
    void TapTab(RoomMoveType cat) {
        auto& tabs = RoomData::Instance().RoomHorizontal();
        auto it = tabs.find(cat);
        ASSERT_TRUE(it != tabs.end());
        world.TapAt(Centre(it->second->root.get()));
        world.Step();
    }
    static engine::Vector2 Centre(engine::GameObject* g) {
        engine::Vector3 p = g->transform()->position();
        return {p.x, p.y};
    }
    static bool ListShown(RoomMoveType cat) {
        auto& lists = RoomData::Instance().RoomVerticalGroup();
        auto it = lists.find(cat);
        return it != lists.end() && it->second->listGroup->alpha() == 1;
    }
    static bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }
    engine::GameObject* Layer() const { return world.Find(kPanel + "/Content"); }
    // The elements on the editor's layer, in drawing order.
    std::vector<RoomMoveItem*> Elements() const {
        std::vector<RoomMoveItem*> out;
        if (engine::GameObject* layer = Layer())
            for (int i = 0; i < layer->transform()->childCount(); ++i)
                if (auto* e = layer->transform()->GetChild(i)->gameObject()->GetComponent<RoomMoveItem>()) out.push_back(e);
        return out;
    }
    std::string SceneFile(int n) const { return world.dataDir() + "/RoomSave/RoomSave" + std::to_string(n) + ".data"; }
    static std::unique_ptr<LocalRoomData> ReadScene(int n) {
        return Zelt::LocalDataManager::Instance().ReadData<LocalRoomData>("RoomSave/RoomSave" + std::to_string(n) + ".data");
    }
    // The task ids waiting in the hub's show queue.
    static std::vector<int> QueuedTasks() {
        std::vector<int> ids;
        for (auto& action : GameData::Instance().makerPanelShowActions)
            if (auto* d = action.target<GameData::TaskRewardDeferral>()) ids.push_back(d->id);
        return ids;
    }
};

}  // namespace roomtest
