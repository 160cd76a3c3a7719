// The partners through the real game: the shipped content pack booted as the app boots it, the partner screen
// opened as the hub opens it, every gift a tap on the dialogue box and every wait the frame loop's.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>
#include <map>
#include <memory>
#include <string>

#include "character/DressData.h"
#include "character/dress/DressPanel.h"
#include "economy/Economy.h"
#include "economy/partner/FriendPanel.h"
#include "economy/partner/NoticePanels.h"
#include "economy/partner/PartnerProgress.h"
#include "engine/render/Renderer.h"
#include "framework/ads/AdsController.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "framework/storage/Helper.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "hub/MakerPanel.h"
#include "hub/MakerRoleGridItem.h"
#include "hub/RoomMoveItem.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartWorld.h"
#include "support/Golden.h"
#include "support/MonoRecordPeer.h"
#include "support/RecordingAds.h"

namespace {

namespace fs = std::filesystem;
using Peer = engine::testing::MonoRecordPeer;

// The helpers below put this in front of a path, so their callers pass paths relative to the
// panel; world.Tap takes the full path and needs it added by hand.
const std::string kPanel = "CanvasRoot/Canvas/FriendPanel(Clone)";
// A named array rather than a literal, because a string literal cannot be a template argument and
// Probe takes the name as one.
inline constexpr char kGachaPanel[] = "GachaPanel";

using RecordingAds = engine::testing::InterstitialRecorder;

// A test that opens a panel goes in a fixed order: BootFinished, then Store for any earlier
// progress, then Open. Store copies the booted content and the panel reads the saved table, so
// neither step can move forward.
class Partners : public starttest::StartWorld {
protected:
    // Registration comes before Boot, which the tests call later. The probe stands behind
    // starttest::OpenCount(kGachaPanel), by which the gift test sees that the capsules were
    // opened.
    Partners() {
        RegisterCharacterPanels();
        RegisterHubComponents();
        RegisterSavedRecordClasses();
        RegisterEconomy();
        Probe<kGachaPanel>();
    }
    // Boots with the tutorial already marked finished; both guide keys are written before Boot so
    // that the boot finds them. The recording ads replace whatever the boot installed, so they are
    // set after it.
    void BootFinished() {
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        Boot();
        auto recording = std::make_unique<RecordingAds>();
        // Taken before the move, which leaves the unique_ptr empty. The controller owns the
        // recorder from then on; this pointer just observes it and stays null in a test that skips
        // BootFinished.
        ads = recording.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(recording));
    }
    RecordingAds* ads = nullptr;
    // Returns null if the panel did not come up, so callers assert on the result. Game time has
    // already moved by 1.5 s when it returns, which matters to tests that watch the one-second
    // tick.
    FriendPanel* Open() {
        Zelt::PanelController::Instance().OpenByName("FriendPanel", {});
        world.StepSeconds(1.5f);  // the loading window first
        return Zelt::PanelController::Instance().Get<FriendPanel>();
    }
    engine::GameObject* At(const std::string& p) const { return world.Find(kPanel + "/" + p); }
    // Asks for the whole parent chain to be active, not just the object. A missing object counts
    // as not shown, so false covers both hidden and absent.
    bool Shown(const std::string& p) const {
        auto* g = At(p);
        return g && g->activeInHierarchy();
    }
    // A missing object or text gives a marker with the path in it, so a failed comparison names
    // the path instead of crashing on null.
    std::string TextAt(const std::string& p) const {
        auto* g = At(p);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + p + ">";
    }
    // Stores the live table as the content gives it, changed by `edit`, as an earlier run left it.
    template <class Edit>
    static void Store(Edit edit) {
        // A copy, so that `edit` changes what is saved and leaves the shipped content as it is.
        // The merge test depends on the two differing.
        std::map<int, PartnerTable> rows;
        for (auto& [id, row] : PartnerData::Instance().PartnerTable) rows[id] = row;
        edit(rows);
        nlohmann::json j = nlohmann::json::object();
        for (auto& [id, row] : rows) j[std::to_string(id)] = row;
        // Stored must read with the same key and encryption setting, or it will not find this
        // table again.
        engine::SaveFile::Default().SetJson(ConstClass::PartnerDataDictKey, j, DressData::Instance().EncryptSettings);
        // The flag that a first LoadAndMerge leaves set; with it the table counts as progress from
        // an earlier run, not as a fresh device.
        Zelt::VessaData::Instance().SetBool("isNewData", true);
    }
    // Reads the save file anew on each call, so it shows what was persisted and not what the live
    // table holds. With nothing saved the map is empty, and Stored()[1] then yields a default row.
    static std::map<int, PartnerTable> Stored() {
        auto j = engine::SaveFile::Default().GetJson(ConstClass::PartnerDataDictKey, DressData::Instance().EncryptSettings);
        std::map<int, PartnerTable> out;
        if (j)
            for (auto& [k, v] : j->items()) out[std::stoi(k)] = v.get<PartnerTable>();
        return out;
    }
    // The state of a partner whose rewards are all paid: curLV stands one past maxLv, so 4 for a
    // partner with three levels. A friend whose last rewards are still owed has isGet set too, but
    // curLV equal to maxLv.
    static void Befriend(PartnerTable& r, const std::string& stamp) {
        r.isGet = true;
        r.isIterate = true;
        r.isOld = true;
        r.curLV = r.maxLv + 1;
        r.progress = 1;
        r.newPartnerTime = stamp;
    }
    // Partner 1 met and at her last level, one gift of clovers short of a friend; clovers in hand.
    static void OneGiftFromAFriend() {
        // isOld marks her intro as already seen, so the panel opens on the main group and Gift can
        // tap the dialogue box at once. Call this before Open, which loads the saved row.
        Store([](auto& rows) {
            rows[1].isIterate = true;
            rows[1].isOld = true;
            rows[1].curLV = 3;
            rows[1].progress = 0.9f;
        });
        // Leaf with an argument sets the count and does not add to it; without one it reads the
        // count.
        GameData::Instance().Leaf(50);
    }
    // Taps the dialogue box and lets the bar's tween end.
    void Gift() {
        // Proves that the tap landed, not that a gift was accepted, so the refusal tests use it
        // too. A failed ASSERT here leaves Gift alone; the calling test runs on.
        ASSERT_TRUE(world.Tap(kPanel + "/UI/Dialogue"));
        // Without this wait the next tap would fall while the bar moves and be ignored, so two
        // gifts in a row would count as one.
        world.StepSeconds(0.6f);
    }
    // Counts the saved roles on disk that carry the friend mark. A file that does not read as a
    // role adds nothing, and a missing folder gives 0.
    int FriendRoleFiles() const {
        int n = 0;
        fs::path dir = fs::path(world.dataDir()) / "BodySave";
        if (!fs::exists(dir)) return 0;
        for (auto& e : fs::directory_iterator(dir)) {
            auto role = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/" + e.path().filename().string());
            n += role && role->isFirend;
        }
        return n;
    }
    // Gives gifts until the current level is paid and the reward window is open, then sees every reward.
    void CourtOneLevel(FriendPanel* panel) {
        // Held before the first gift, because the loop stops on the change of curLV, which comes
        // after the reward clip and not when the bar fills. Closing the reward windows is left to
        // SeeRewards.
        int level = panel->currentPartner()->curLV;
        // The cap of 20 makes a level that never fills end in the caller's check instead of an
        // endless loop.
        for (int i = 0; i < 20 && panel->currentPartner()->curLV == level; ++i) {
            Gift();
            world.StepSeconds(1.6f);  // the reward clip and the routine
        }
    }
    // Rewards may queue several windows, so it presses OK until the panel is gone, ten times at
    // most. It does nothing when no reward window is open.
    void SeeRewards() {
        for (int i = 0; i < 10 && Zelt::PanelController::Instance().Get("QueueRewardPanel"); ++i) {
            world.StepSeconds(1.0f);
            world.Tap("CanvasRoot/Canvas/QueueRewardPanel(Clone)/Ani/BG/OK");
            world.StepSeconds(0.5f);
        }
    }
};

TEST_F(Partners, LoadAndMergeKeepTheProgressAndTakeTheContent) {
    BootFinished();
    // A fresh device: the flag is set and nothing is stored.
    partner::LoadAndMerge();
    EXPECT_TRUE(Zelt::VessaData::Instance().GetBool("isNewData"));
    EXPECT_FALSE(engine::SaveFile::Default().HasKey(ConstClass::PartnerDataDictKey));
    ASSERT_EQ(MakerCommonData::Instance().PartnerTable.size(), 4u);

    // Stored progress, then the content changes its costs and adds a partner: levels stay, costs are new,
    // the newcomer comes last and waits.
    Store([](auto& rows) {
        // Progress that must survive the merge (level, bar, visiting flag) is mixed with a cost
        // and a look index that must not. Erasing row 4 makes that partner the newcomer.
        rows[2].curLV = 2;
        rows[2].progress = 0.5f;
        rows[2].isIterate = true;
        rows[2].cloverOnce = "9#9#9";
        rows[2].curDressId = 4242;
        rows.erase(4);
    });
    // A reference to the shared table, so the edits below are what LoadAndMerge sees as the new
    // content.
    auto& content = PartnerData::Instance().PartnerTable;
    content[2].cloverOnce = "1#4#6";
    // Copied by value, because the erase below destroys the row in the table.
    PartnerTable extra = content[4];
    extra.ID = 9;
    content.erase(4);
    content[4] = extra;  // id 4 again, now after id 1..3 in the walk
    content[4].ID = 4;
    partner::LoadAndMerge();
    auto& live = MakerCommonData::Instance().PartnerTable;
    EXPECT_EQ(live[2].curLV, 2);
    EXPECT_FLOAT_EQ(live[2].progress, 0.5f);
    EXPECT_EQ(live[2].cloverOnce, "1#4#6");
    EXPECT_EQ(live[2].curDressId, content[2].curDressId) << "the look's index returns to the table's";
    // The costs are split at '#' and picked by level: level 2 of "1#4#6" costs 4.
    EXPECT_EQ(PartnerData::Instance().getCostNum(live[2]), 4);
    EXPECT_EQ(PartnerData::Instance().costNum, 4);
    EXPECT_EQ(PartnerData::Instance().getMaxNum(live[2]), 8);
    // The live table keeps its order of insertion, so the last element is the partner merged last
    // and not simply the highest id.
    EXPECT_EQ(std::prev(live.end())->first, 4);
    EXPECT_FALSE(live[4].isIterate);

    // Every partner befriended: the last one comes back, nobody stays visiting, and the table is saved.
    for (auto& [id, r] : live) Befriend(r, "2026-01-01 00:00:00");
    live[4].curLV = live[4].maxLv + 1;
    PartnerTable* next = PartnerData::Instance().getNewPartner();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ID, 4);
    EXPECT_EQ(PartnerData::Instance().getCostNum(*next), 3) << "past the last level, the last level's numbers";
    // Befriend set isIterate on every row, so finding it cleared in the save shows that
    // getNewPartner both reset the flags and wrote the table.
    for (auto& [id, r] : Stored()) EXPECT_FALSE(r.isIterate) << id;
    EXPECT_EQ(partner::HairColor(4), "");
    EXPECT_EQ(partner::HairColor(2), "8CDBA0");
}

TEST_F(Partners, CountdownTextsAndStamps) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The day part appears from 86400 s on. 863999 s is nine days (777600 s) with 86399 s left,
    // hence 9d 23:59:59. A countdown already past is held at zero.
    for (const Case& c : {Case{864000 - 1, "9d 23:59:59"}, Case{86400, "1d 00:00:00"}, Case{86399, "23:59:59"},
                          Case{59, "00:00:59"}, Case{0, "00:00:00"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(partner::FormatCountdown(c.seconds), c.text) << c.seconds;
    std::string stamp = partner::StampIn(3600);
    EXPECT_TRUE(Zelt::Helper::ParseDayStamp(stamp)) << stamp;
    // The second of tolerance allows for the clock moving on between making the stamp and reading
    // it.
    EXPECT_NEAR(double(partner::SecondsUntil(stamp)), 3600, 1);
    EXPECT_EQ(partner::SecondsUntil(std::nullopt), 0);
    // A stamp in another format counts as a countdown that is over, as a missing one does, and
    // leaves a warning in the log.
    EXPECT_EQ(partner::SecondsUntil(std::string("12/30/2026 5:00:00 PM")), 0);
    EXPECT_TRUE(world.LogHas("does not parse", engine::LogLevel::Warning));
}

TEST_F(Partners, TheNextPartnerArrivesWhenTheCountdownIsOver) {
    BootFinished();
    // Partner 1 befriended, her countdown run out: partner 2's intro over the shown main group.
    Store([](auto& rows) { Befriend(rows[1], partner::StampIn(-10)); });
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    // Her line is compared whole below, so the typing has to finish; part of Open's wait went to
    // the loading window.
    world.StepSeconds(1.0f);
    EXPECT_EQ(panel->currentPartnerId, 2);
    EXPECT_TRUE(Shown("NewPartnerView"));
    EXPECT_TRUE(Shown("UI"));
    EXPECT_EQ(TextAt("NewPartnerView/Eff/nameIcon/name_en"), "Mimi");
    EXPECT_TRUE(Shown("NewPartnerView/Eff/nameIcon/name_en"));
    EXPECT_FALSE(Shown("NewPartnerView/Eff/nameIcon/name"));
    EXPECT_EQ(TextAt("UI/Dialogue/Message"), "Hi hi! I'm Mimi. Want to race?") << "her row 0, typed in 1 s";
    // The tip shows the price of one gift with a minus sign, here one clover at her first level.
    EXPECT_EQ(TextAt("UI/Dialogue/Tips/Text"), "-1");
    // Checked in the save too: the visiting flag has to pass from partner 1 to partner 2 there, or
    // the next start would bring the old visitor back.
    auto stored = Stored();
    EXPECT_TRUE(stored[2].isIterate && stored[2].isOld);
    EXPECT_FALSE(stored[1].isIterate);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(Partners, WaitingShowsTheDaysAndTheTickBringsTheNextPartner) {
    BootFinished();
    // 97203 s, or 1d 03:00:03. The three spare seconds keep the text from falling to 02:59:59
    // while the panel opens, and the comparison below stops before the seconds.
    Store([](auto& rows) { Befriend(rows[1], partner::StampIn(86400 + 3 * 3600 + 3)); });
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->currentPartnerId, 1);
    EXPECT_TRUE(Shown("UI/Dialogue/nextTip"));
    EXPECT_FALSE(Shown("UI/Dialogue/Message"));
    EXPECT_TRUE(Shown("UI/PartnerParent/icon"));
    EXPECT_EQ(TextAt("UI/Dialogue/nextTip/Time/Text").substr(0, 9), "1d 03:00:") << TextAt("UI/Dialogue/nextTip/Time/Text");
    // The wall clock moves on; the engine's one-second tick finds the countdown over.
    engine::Time::MoveWallClock(86400 + 3 * 3600 + 5);
    // The clock jumped 97205 s, two past the stamp. A step of 1.2 s holds at least one tick,
    // wherever in its second the tick stands.
    world.StepSeconds(1.2f);
    EXPECT_EQ(panel->currentPartnerId, 2);
    EXPECT_TRUE(Shown("NewPartnerView"));
    EXPECT_FALSE(Shown("UI/Dialogue/nextTip"));
    EXPECT_EQ(TextAt("UI/Dialogue/Tips/Text"), "-1");
}

TEST_F(Partners, TheTutorialsHideEventShowsTheWaitingStateUntilTheNextTick) {
    BootFinished();
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    world.StepSeconds(3);
    Zelt::EventCenter::Broadcast(EventType::GuideHideNewFriendView);
    // Checked without a step in between, since the handlers run inside Broadcast and the next tick
    // would already undo this state.
    EXPECT_TRUE(Shown("UI"));
    EXPECT_FALSE(Shown("AcquaintanceView"));
    EXPECT_TRUE(Shown("UI/Dialogue/nextTip"));
    EXPECT_FALSE(Shown("UI/Dialogue/Message"));
    world.StepSeconds(1.2f);  // the tick finds her countdown over (she has none) and brings her back
    EXPECT_EQ(panel->currentPartnerId, 1);
    EXPECT_FALSE(Shown("UI/Dialogue/nextTip"));
    EXPECT_TRUE(Shown("UI/Dialogue/Message"));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(Partners, EveryoneBefriendedAndTheCountdownOverOpensOnTheLastFriend) {
    BootFinished();
    // With nobody left to arrive, an expired countdown has no next partner to bring, so the panel
    // must settle on the last one in the table.
    Store([](auto& rows) {
        for (auto& [id, r] : rows) Befriend(r, partner::StampIn(-100));
    });
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->currentPartnerId, 4);
    EXPECT_FALSE(Shown("UI/Dialogue/nextTip"));
    EXPECT_FALSE(Shown("UI/Dialogue/Tips"));
    EXPECT_EQ(TextAt("UI/Dialogue/Character"), "Snowy");
    world.StepSeconds(2.5f);  // no tick, no advance
    EXPECT_EQ(panel->currentPartnerId, 4);
    int before = GameData::Instance().Leaf();
    // Enough clovers that a refusal cannot come from the too-few notice, just from her being past
    // the last level.
    GameData::Instance().Leaf(50);
    Gift();
    EXPECT_EQ(GameData::Instance().Leaf(), 50) << "no gifts after the last level";
    GameData::Instance().Leaf(before);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(Partners, GiftsAreRefusedForEachReason) {
    BootFinished();
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    world.StepSeconds(3);
    EXPECT_TRUE(Shown("NewPartnerView"));
    ASSERT_TRUE(world.Tap(kPanel + "/NewPartnerView/Eff/BG"));  // a tap anywhere, on her too, ends the intro
    world.Step(2);
    EXPECT_FALSE(Shown("NewPartnerView"));
    // Too few clovers: the notice, nothing spent, the bar still.
    GameData::Instance().Leaf(0);
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Dialogue"));
    world.StepSeconds(0.6f);
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("NoticeNormalPanel"));
    EXPECT_FLOAT_EQ(panel->currentPartner()->progress, 0);
    // No: the notice closes, the partners stay.
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/NoticeNormalPanel(Clone)/BG/NoBtn"));
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("NoticeNormalPanel"));
    ASSERT_TRUE(Zelt::PanelController::Instance().Get("FriendPanel"));
    // A tap while the bar moves is ignored.
    GameData::Instance().Leaf(10);
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Dialogue"));
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Dialogue"));
    world.StepSeconds(0.6f);
    // The first level takes five clovers at one a gift, so one accepted tap gives 10 - 1 = 9 and a
    // bar of 1/5 = 0.2. Had the second tap counted, these would be 8 and 0.4.
    EXPECT_EQ(GameData::Instance().Leaf(), 9);
    EXPECT_NEAR(panel->currentPartner()->progress, 0.2f, 1e-4);
    EXPECT_EQ(GameData::Instance().TotalUsedCloverCount(), 1);
    // The tutorial's gift (event 58) is a tap on the dialogue box.
    Zelt::EventCenter::Broadcast(EventType::GuideClickFriendDialog);
    world.StepSeconds(0.6f);
    EXPECT_EQ(GameData::Instance().Leaf(), 8);
    // Yes: both windows close and the capsules open.
    GameData::Instance().Leaf(0);
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Dialogue"));
    world.StepSeconds(0.6f);
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/NoticeNormalPanel(Clone)/BG/YesBtn"));
    world.StepSeconds(1.0f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("NoticeNormalPanel"));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("FriendPanel"));
    // Counted by the probe from the constructor.
    EXPECT_EQ(starttest::OpenCount(kGachaPanel), 1);
}

TEST_F(Partners, CourtingPaysEachLevelOnceAndTheLastMakesAFriendOnTheHub) {
    BootFinished();
    GameData::Instance().Leaf(200);
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    world.StepSeconds(3);
    world.Tap(kPanel + "/NewPartnerView/Eff/BG");
    world.Step(2);
    ASSERT_EQ(panel->currentPartnerId, 1);
    // Four gifts, then the fifth fills the bar; a tap while the reward clip plays is ignored.
    for (int i = 0; i < 5; ++i) Gift();
    EXPECT_EQ(GameData::Instance().Leaf(), 195);
    // This sixth tap lands 0.6 s after the fifth, while the clip still runs; the level goes up and
    // the reward window opens when the clip is over.
    Gift();
    EXPECT_EQ(GameData::Instance().Leaf(), 195);
    world.StepSeconds(1.6f);
    ASSERT_EQ(panel->currentPartner()->curLV, 2);
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    EXPECT_EQ(ads->Count("FriendPanelInsert"), 0) << "shoes: no interstitial";
    auto owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 114091), owned.end());
    EXPECT_EQ(TextAt("UI/Dialogue/Tips/Text"), "-2") << "the new level's cost";
    EXPECT_EQ(TextAt("UI/FavorAbility/Lv"), "Level 2");
    EXPECT_GE(panel->currentPartner()->progress, 0.0f);
    EXPECT_EQ(GameData::Instance().Leaf(), 195);
    SeeRewards();
    CourtOneLevel(panel);
    ASSERT_EQ(panel->currentPartner()->curLV, 3);
    // Read again, because the earlier vector is a copy from before this level's rewards.
    owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 108091), owned.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), 116003), owned.end());
    SeeRewards();
    CourtOneLevel(panel);
    EXPECT_EQ(panel->currentPartner()->curLV, 4);
    EXPECT_EQ(ads->Count("FriendPanelInsert"), 1) << "a dress: one interstitial before its reward window";
    EXPECT_TRUE(panel->currentPartner()->isGet);
    EXPECT_TRUE(panel->currentPartner()->newPartnerTime);
    EXPECT_EQ(FriendRoleFiles(), 1);
    EXPECT_EQ(TextAt("UI/FavorAbility/Lv"), "Level 4");
    // The acquaintance view comes after the last reward window is closed, so the rewards must be
    // seen before it is checked.
    SeeRewards();
    EXPECT_TRUE(Shown("AcquaintanceView"));
    EXPECT_TRUE(Shown("AcquaintanceView/title_en"));
    ASSERT_TRUE(world.Tap(kPanel + "/AcquaintanceView/mask"));
    world.Step(2);
    EXPECT_TRUE(Shown("UI/Dialogue/nextTip"));
    // Further taps do nothing.
    int leaf = GameData::Instance().Leaf();
    Gift();
    EXPECT_EQ(GameData::Instance().Leaf(), leaf);
    EXPECT_EQ(FriendRoleFiles(), 1);

    // The hub greets her card with the friend look: no edit, no delete.
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Close"));
    world.StepSeconds(1.5f);
    ASSERT_TRUE(Zelt::PanelController::Instance().Get<MakerPanel>());
    const std::string cards = "CanvasRoot/Canvas/MakerPanel(Clone)/UI/Vertical/RoleVerticalGroup/Viewport/Content/MakerRoleGridItem(Clone)";
    auto* card = world.Find(cards);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->Find("RoleBG/friendBg")->activeSelf());
    EXPECT_FALSE(card->Find("RoleBG/mask/Edit")->activeSelf());
    EXPECT_FALSE(card->Find("RoleBG/mask/Delete")->activeSelf());
}

TEST_F(Partners, ClosingMidRewardPaysAtTheNextOpeningWithOneFriendRole) {
    BootFinished();
    OneGiftFromAFriend();
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    Gift();  // the last level fills: her role is saved at once
    EXPECT_EQ(FriendRoleFiles(), 1);
    std::string stamp = Stored()[1].newPartnerTime.value_or("");
    EXPECT_FALSE(stamp.empty());
    // Closed before the reward clip asks for the reward.
    Zelt::PanelController::Instance().Close("FriendPanel");
    world.StepSeconds(1.0f);
    auto unpaid = GameData::Instance().GetDressItem();
    EXPECT_EQ(std::find(unpaid.begin(), unpaid.end(), 111091), unpaid.end()) << "not paid before the clip asked";
    auto stored = Stored()[1];
    EXPECT_TRUE(stored.isGet);
    // isGet set while curLV is still 3 is how the save records a friend whose last rewards are
    // unpaid; the next opening pays them and moves curLV to 4.
    EXPECT_EQ(stored.curLV, 3) << "the last level's rewards are owed";

    // Moves the clock a minute on, so that a second stamping would give a different text and the
    // comparison below would notice it.
    engine::Time::MoveWallClock(60);
    panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    auto owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 111091), owned.end());
    EXPECT_EQ(Stored()[1].curLV, 4);
    EXPECT_EQ(Stored()[1].newPartnerTime.value_or(""), stamp) << "the countdown is not stamped again";
    SeeRewards();
    Zelt::PanelController::Instance().Close("FriendPanel");
    world.StepSeconds(1.0f);
    // A third opening: with curLV at 4 nothing is owed, so there is no reward window, no second
    // role and no further save number.
    panel = Open();
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    EXPECT_EQ(FriendRoleFiles(), 1);
    EXPECT_EQ(GameData::Instance().BodySaveDataNum(), 1);

    // Runs where the Mono peer is installed and is passed over elsewhere. It has a second reader
    // open the saved role, so the file format is checked by more than the code that wrote it.
    if (Peer::Installed() && Peer::Prepare("partner-friend")) {
        fs::path dir = Peer::dir() / "friend";
        fs::create_directories(dir);
        // Roles are numbered from 0, so the first one saved is BodySave0 while BodySaveDataNum is
        // 1.
        fs::copy_file(world.dataDir() + "/BodySave/BodySave0.data", dir / "friend.bin", fs::copy_options::overwrite_existing);
        ASSERT_EQ(Peer::Run("dump " + dir.string() + " " + (dir / "out.txt").string()), 0);
        std::string dump = Peer::Slurp(dir / "out.txt");
        // The field is spelled this way in the saved data, so the text must match it letter for
        // letter.
        EXPECT_NE(dump.find("isFirend=True"), std::string::npos) << dump;
        EXPECT_NE(dump.find("NickName=\"Rosie\""), std::string::npos) << dump;
        EXPECT_NE(dump.find("HairColor=\"e0c6af\""), std::string::npos) << dump;
        EXPECT_EQ(dump.find("error"), std::string::npos) << dump;
        Peer::Cleanup();
    }
}

TEST_F(Partners, AFailedFriendRoleWriteIsReportedAndRetried) {
    BootFinished();
    OneGiftFromAFriend();
    // A file where the role folder should be: the write fails.
    fs::remove_all(world.dataDir() + "/BodySave");
    { std::ofstream(world.dataDir() + "/BodySave") << "not a folder"; }
    FriendPanel* panel = Open();
    ASSERT_TRUE(panel);
    Gift();
    EXPECT_TRUE(world.LogHas("could not be written", engine::LogLevel::Error));
    EXPECT_EQ(GameData::Instance().BodySaveDataNum(), 0) << "the save number is kept";
    // The debt is saved with her row, which is how it outlives the closing of the panel.
    EXPECT_TRUE(Stored()[1].friendRoleOwed);
    // A failed role write does not hold up the level: the clip runs and the rewards are taken as
    // usual before closing.
    world.StepSeconds(2.0f);
    SeeRewards();
    Zelt::PanelController::Instance().Close("FriendPanel");
    world.StepSeconds(1.0f);
    // The blocking file goes first, since a folder cannot be created under a name that a file
    // holds.
    fs::remove(world.dataDir() + "/BodySave");
    fs::create_directories(world.dataDir() + "/BodySave");
    // Opening the panel is what retries the write. The number kept from the failed try is used
    // now, so the count reaches 1 and not 2.
    Open();
    EXPECT_EQ(FriendRoleFiles(), 1);
    EXPECT_EQ(GameData::Instance().BodySaveDataNum(), 1);
    EXPECT_FALSE(Stored()[1].friendRoleOwed);
}

TEST_F(Partners, TheVisitorNoticeShowsTheLastFriendWhenEveryoneIsBefriended) {
    BootFinished();
    Store([](auto& rows) {
        for (auto& [id, r] : rows) Befriend(r, "2026-01-01 00:00:00");
    });
    Zelt::PanelController::Instance().OpenByName("NoticePartnerPanel", {});
    world.StepSeconds(0.5f);
    auto* notice = Zelt::PanelController::Instance().Get<NoticePartnerPanel>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->visitorId, 4);
    EXPECT_EQ(world.Find("CanvasRoot/Canvas/NoticePartnerPanel(Clone)/BG/DesName")->GetComponent<engine::Text>()->text(), "Snowy");
    // Showing the notice also clears the visiting flags that Befriend set, and the cleared rows
    // are saved.
    for (auto& [id, r] : Stored()) EXPECT_FALSE(r.isIterate) << id;
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/NoticePartnerPanel(Clone)/BG/YesBtn"));
    // As long as the wait in Open, because Yes goes through the loading window to the partner
    // screen.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("NoticePartnerPanel"));
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("FriendPanel"));
}

TEST_F(Partners, LooksLikeTheGoldenImageWithAPartnerPresent) {
    BootFinished();
    // A fixed state, so the picture repeats: a partner already introduced, in mid-level, with no
    // intro and no countdown text that would change from run to run.
    Store([](auto& rows) {
        rows[1].isIterate = true;
        rows[1].isOld = true;
        rows[1].curLV = 2;
        rows[1].progress = 0.45f;
    });
    GameData::Instance().Leaf(12);
    ASSERT_TRUE(Open());
    // A further wait for the dialogue to finish typing; a half-typed line would differ from the
    // stored picture.
    world.StepSeconds(1.5f);
    engine::Renderer* renderer = engine::Renderer::Current();
    // Declared outside the if, so that a renderer made here lives until the picture is taken; an
    // existing one is used as it is.
    std::unique_ptr<engine::Renderer> own;
    if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(world.engine())).get();
    auto picture = renderer->RenderScene(960, 540);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, DRESSUP_FIXTURES "/economy/friend_panel.png", "economy/friend_panel.png", 8);
}

}  // namespace
