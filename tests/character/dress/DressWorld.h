#pragma once
// The game booted on the shipped content the way the app boots it, plus the wardrobe: the dressing panel
// is opened through the panel controller (behind its loading window) and driven through the frame loop.
// Interstitial requests are recorded by an ad service standing in for the installed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/dress/DressCirclePanel.h"
#include "character/dress/DressItem.h"
#include "character/dress/DressItemMgr.h"
#include "character/dress/DressPanel.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "tests/state/start/StartWorld.h"
#include "support/RecordingAds.h"

namespace dresstest {

using RecordingAds = engine::testing::RecordingAds;

inline const std::string kPanel = "CanvasRoot/Canvas/DressPanel(Clone)";

class DressWorld : public starttest::StartWorld {
public:
    RecordingAds* ads = nullptr;

    DressWorld() {
        RegisterCharacterPanels();
        RegisterSavedRecordClasses();
        InstallStateHooks();
    }

    // Boots to the title screen and puts the recording ad service in place.
    void BootGame() {
        // These tests play after the tutorial.
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        engine::PlayerPrefs::SetInt("GuideNextID", 0);
        Boot();
        auto recording = std::make_unique<RecordingAds>();
        ads = recording.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(recording));
    }

    DressPanel* Open(engine::Args args) {
        auto* panel = Zelt::PanelController::Instance().Open<DressPanel>(std::move(args));
        world.StepSeconds(1.2f);  // the loading window's two half-second waits
        return panel;
    }
    DressPanel* OpenCreate() { return Open({PanelOpenType::Create}); }
    DressPanel* Panel() const { return Zelt::PanelController::Instance().Get<DressPanel>(); }

    static std::shared_ptr<DressItem> Button(int id) {
        auto& all = DressData::Instance().DressAllGridItem;
        auto it = all.find(id);
        return it == all.end() ? nullptr : it->second;
    }
    // Taps the wardrobe button of `id` on screen: its tab first, then the button.
    void TapItem(int id) {
        auto b = Button(id);
        ASSERT_TRUE(b) << id;
        TapTab(b->category());
        world.TapAt(Centre(b->Trans.get()));
    }
    void TapTab(BigEquipType cat) {
        auto& tabs = DressData::Instance().DressHorizontal;
        auto it = tabs.find(cat);
        ASSERT_TRUE(it != tabs.end());
        // The first ten tabs show in the row; the others are clicked as a scroll of the row would bring them.
        if (int(cat) < 10) world.TapAt(Centre(it->second->root.get()));
        else it->second->OnClick();
        world.Step();
    }
    static engine::Vector2 Centre(engine::GameObject* g) {
        engine::Vector3 p = g->transform()->position();
        return {p.x, p.y};
    }
    static SpineItem& Role() { return *SpineManager::Instance().DressRole; }
    static bool Holds(const char* slot) {
        engine::Slot* s = Role()._Skeleton->FindSlot(slot);
        return s && s->attachment();
    }
    static bool ListShown(BigEquipType cat) {
        auto& lists = DressData::Instance().DressVerticalGroup;
        auto it = lists.find(cat);
        return it != lists.end() && it->second->canvasGroup->alpha() == 1;
    }
    std::string RoleFile(int n) const { return world.dataDir() + "/BodySave/BodySave" + std::to_string(n) + ".data"; }
};

}  // namespace dresstest
