// The tester's panel: each button's change and its exact toast, the A/B switch of this run only, and the
// partner garments that keep and complete the stored partner progress.
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "screens/ScreensWorld.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"

using namespace screenstest;

namespace {
// Presses the tester panel's buttons and compares what each leaves behind in the game data, the
// preferences, the save file and the toast. The gold listener is a plain function without
// captures, so its records go to a file-wide list that a test must clear before use. The partner
// tests prepare the save file first, press the unlock button and then read the file back. A toast
// is read before the next button is tapped, because ToastText knows only the one showing now.
std::vector<int> goldBroadcasts;
void RecordGold(int v) { goldBroadcasts.push_back(v); }

engine::GameObject* TitleEntry(ScreensWorld& w) { return w.TitleChild("BG/GM"); }
}  // namespace

TEST_F(ScreensWorld, TheTitleEntryOpensThePanelOnceAndMarksIt) {
    Boot();
    ASSERT_TRUE(TitleEntry(*this));
    ASSERT_TRUE(world.Tap(TitleEntry(*this)->Path()));
    world.Step(2);
    EXPECT_TRUE(IsOpen("GMPanel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OpenGM", 0), 1);
    EXPECT_FALSE(TitleEntry(*this)->activeSelf());
}

TEST_F(ScreensWorld, GoldSubFrom500StoresZeroBroadcastsItAndToastsTheText) {
    Boot();
    GameData::Instance().Gold(500);
    // The listener is added only after the gold is set to 500, so that change is not among the
    // records.
    goldBroadcasts.clear();
    Zelt::EventCenter::AddListener(EventType::OnGoldChange, &RecordGold);
    auto* p = Open("GMPanel");
    ASSERT_TRUE(TapIn(p, "List/GoldSub"));
    world.Step(2);
    EXPECT_EQ(GameData::Instance().Gold(), 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt(ConstClass::Gold, -1), 0);
    // 500 - 9999 would be -9499, but the balance stops at 0, and that 0 is broadcast exactly once.
    // The toast still names the full 9999.
    EXPECT_EQ(goldBroadcasts, std::vector<int>{0});
    EXPECT_EQ(ToastText(), "伤心，金币减了9999个...");

    ASSERT_TRUE(TapIn(p, "List/GoldAdd"));
    world.Step(1);
    ASSERT_TRUE(TapIn(p, "List/GoldAdd"));
    world.Step(2);
    // Counted up from the zero left above: 2 x 9999 = 19998.
    EXPECT_EQ(GameData::Instance().Gold(), 19998);
    EXPECT_EQ(ToastText(), "哈哈，金币加了了9999个！");
}

TEST_F(ScreensWorld, EachSwitchButtonShowsItsOwnToast) {
    Boot();
    auto* p = Open("GMPanel");
    struct Case {
        const char* button;
        const char* toast;
    };
    // Toasts are compared character for character, so a change of wording in the panel has to be
    // repeated here.
    for (Case c : {Case{"List/LeafAdd", "哈哈，四叶草加了了9999个！"}, Case{"List/LeafSub", "伤心，四叶草减了9999个..."},
                   Case{"List/UnLockAllRoleAnim", "动作已经全部解锁啦~"}, Case{"List/UnLockAllRolePose", "Pose已经全部解锁啦~"},
                   Case{"List/UnLockAllRoleFace", "Face已经全部解锁啦~"}, Case{"List/UnLockABTestToA", "已经设置为A方案啦~"}}) {
        ASSERT_TRUE(TapIn(p, c.button)) << c.button;
        world.Step(2);
        EXPECT_EQ(ToastText(), c.toast) << c.button;
    }
    EXPECT_TRUE(GameData::Instance().UnlockAllRoleAnimItem());
    EXPECT_TRUE(GameData::Instance().UnlockAllRolePoseItem());
    EXPECT_TRUE(GameData::Instance().UnlockAllRoleFaceItem());
    ASSERT_TRUE(TapIn(p, "List/Close"));
    world.Step(2);
    EXPECT_FALSE(IsOpen("GMPanel"));
}

TEST_F(ScreensWorld, TheBSwitchHoldsForThisRunOnlyAndLeavesTheStoredGroup) {
    Boot();
    auto& file = engine::SaveFile::Default();
    ASSERT_TRUE(file.HasKey("abkey"));
    int stored = file.GetInt("abkey");
    // Starting from group 0 makes the tap a real change even when the stored group is already 1.
    Zelt::CommonData::Instance().ABTest = 0;
    auto* p = Open("GMPanel");
    ASSERT_TRUE(TapIn(p, "List/UnLockABTestToB"));
    world.Step(2);
    EXPECT_EQ(Zelt::CommonData::Instance().ABTest, 1);
    EXPECT_EQ(file.GetInt("abkey"), stored);
    EXPECT_EQ(ToastText(), "已经设置为B方案啦~");
}

namespace {
// Gives an empty map when the key is missing or cannot be read with the game's own settings. Keys
// are partner ids written as text, and stoi throws on one that is not a number.
std::map<int, PartnerTable> StoredPartners() {
    auto j = engine::SaveFile::Default().GetJson(ConstClass::PartnerDataDictKey, DressData::Instance().EncryptSettings);
    std::map<int, PartnerTable> out;
    if (j)
        for (auto& [k, v] : j->items()) out[std::stoi(k)] = v.get<PartnerTable>();
    return out;
}
}  // namespace

TEST_F(ScreensWorld, PartnerGarmentsKeepAndCompleteTheStoredProgress) {
    Boot();
    auto& table = PartnerData::Instance().PartnerTable;
    ASSERT_GE(table.size(), 2u);
    auto first = table.begin();
    int keptId = first->first;
    // Stored progress of the first partner only, with something the unlock must not touch.
    PartnerTable mine = first->second;
    mine.isOld = true;
    mine.newPartnerTime = "2026-12-01 10:00:00";
    nlohmann::json j = nlohmann::json::object();
    // Only this partner is stored, so the entries for the others have to be added by the unlock.
    j[std::to_string(keptId)] = mine;
    engine::SaveFile::Default().SetJson(ConstClass::PartnerDataDictKey, j, DressData::Instance().EncryptSettings);
    // A partner row without garments keeps the garment she wears.
    auto second = std::next(table.begin());
    second->second.dressId.clear();
    second->second.curDressId = 4242;
    ASSERT_TRUE(MakerCommonData::Instance().PartnerTable.empty());

    auto* p = Open("GMPanel");
    ASSERT_TRUE(TapIn(p, "List/UnLockPartnerDress"));
    world.Step(2);
    auto stored = StoredPartners();
    // Must come before the lookups by id: operator[] on a missing id would quietly insert a
    // default row.
    ASSERT_EQ(stored.size(), table.size());
    EXPECT_TRUE(stored[keptId].isOld);
    EXPECT_EQ(stored[keptId].newPartnerTime, mine.newPartnerTime);
    for (auto& [id, row] : stored) {
        EXPECT_TRUE(row.isGet) << id;
        EXPECT_FLOAT_EQ(row.progress, 1.0f) << id;
        EXPECT_EQ(row.curLV, row.maxLv) << id;
    }
    // The unlock puts on the last garment of the list. The first partner must have at least one,
    // since back() on an empty list is undefined.
    EXPECT_EQ(stored[keptId].curDressId, mine.dressId.back());
    EXPECT_EQ(stored[second->first].curDressId, 4242);
    auto owned = GameData::Instance().GetDressItem();
    for (int id : mine.dressId) EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << id;
    EXPECT_EQ(ToastText(), "伙伴时装已经全部解锁啦~");
}

TEST_F(ScreensWorld, PartnerGarmentsLeaveUnreadableStoredProgressAlone) {
    Boot();
    // A value written under another password reads as damaged.
    engine::SaveFile::Default().SetJson(ConstClass::PartnerDataDictKey, nlohmann::json::object({{"1", 1}}),
                                        engine::SaveSettings::Encrypted("another"));
    auto* p = Open("GMPanel");
    ASSERT_TRUE(TapIn(p, "List/UnLockPartnerDress"));
    world.Step(2);
    // Read with the password it was written under: had the unlock saved over it with the game's
    // own settings, this read would no longer give the same value.
    auto still = engine::SaveFile::Default().GetJson(ConstClass::PartnerDataDictKey, engine::SaveSettings::Encrypted("another"));
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, nlohmann::json::object({{"1", 1}}));
    EXPECT_TRUE(world.LogHas("stored partner progress cannot be read", engine::LogLevel::Error));
    // The unlock stops before its success toast, so the tester is not told that it worked.
    EXPECT_EQ(ToastText(), "");
}
