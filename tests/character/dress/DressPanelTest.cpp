// The dressing panel on the shipped content, through the frame loop: its build, tabs, wear rules seen on the
// role, saving (first, repeated, edited, failed), closing and the show-off circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "framework/windows/ToastTip.h"
#include "state/ConstClass.h"
#include "support/MonoRecordPeer.h"
#include "tests/state/records/RecordConvert.h"
#include "tests/character/dress/DressWorld.h"

namespace fs = std::filesystem;
using namespace dresstest;

namespace {

std::vector<int> Ids(const std::vector<std::shared_ptr<DressItem>>& buttons) {
    std::vector<int> ids;
    for (auto& b : buttons) ids.push_back(b->RoleAnimData ? b->RoleAnimData->ID : 0);
    return ids;
}

std::vector<int> SelectedIds() {
    std::vector<int> ids;
    for (auto& [cat, map] : DressData::Instance().DressThumbItemDict)
        for (auto& [slot, b] : map) ids.push_back(b->id());
    return ids;
}

bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

}  // namespace

TEST_F(DressWorld, BuildsOneTabAndListPerCategoryInKeyOrderWithMotionsBoundAndOwnershipApplied) {
    BootGame();
    Zelt::VessaData::Instance().SetIntList(ConstClass::DressItem, 101005);   // an ad-locked body colour, owned
    Zelt::VessaData::Instance().SetIntList(ConstClass::DressColorItem, 109102);  // a gacha variant, won
    Zelt::VessaData::Instance().SetIntList(ConstClass::DressColorItem, 999999);  // no such row: skipped
    ASSERT_TRUE(OpenCreate());
    auto& data = DressData::Instance();
    auto& common = MakerCommonData::Instance();

    // Tabs and lists stand in key order under their parents.
    ASSERT_EQ(data.DressHorizontal.size(), common.DressPath.size());
    engine::GameObject* tabRow = world.Find(kPanel + "/UI/List/Scroll View/Viewport/Content");
    engine::GameObject* lists = world.Find(kPanel + "/UI/List/ItemGroup");
    ASSERT_TRUE(tabRow && lists);
    for (int k = 0; k < int(common.DressPath.size()); ++k) {
        EXPECT_EQ(tabRow->transform()->GetChild(k)->gameObject(), data.DressHorizontal[BigEquipType(k)]->root.get()) << k;
        EXPECT_EQ(lists->transform()->GetChild(k)->gameObject()->Find("Viewport/Content"),
                  data.DressVerticalGroup[BigEquipType(k)]->CreateTransform.get()) << k;
    }
    EXPECT_EQ(data.DressAllGridItem.size(), common.DressTableData.size());

    // The i-th motion button shows the i-th motion; locked motions stand after the unlocked ones.
    EXPECT_EQ(Ids(data.DressAllAnimItemList), (std::vector<int>{515001, 515002, 515003, 515004, 515005, 515006}));
    engine::GameObject* animList = data.DressVerticalGroup[BigEquipType::Anim]->CreateTransform.get();
    std::vector<bool> lockedInOrder;
    for (int c = 0; c < animList->transform()->childCount(); ++c)
        for (auto& b : data.DressAllAnimItemList)
            if (b->Trans->transform() == animList->transform()->GetChild(c)) lockedInOrder.push_back(!b->RoleAnimData->isUnlock);
    EXPECT_EQ(lockedInOrder, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_TRUE(Shown(data.DressAllAnimItemList[3]->animAdsIcon->gameObject()));

    // Owned ids are unlocked ("ads" hidden); won gacha variants are shown and wearable.
    EXPECT_FALSE(Button(101005)->isLocked);
    EXPECT_FALSE(Shown(Button(101005)->AdsIcon()));
    EXPECT_TRUE(Button(101006)->isLocked);
    EXPECT_TRUE(Shown(Button(101006)->AdsIcon()));
    EXPECT_FALSE(Button(109102)->isLocked);
    EXPECT_TRUE(Shown(Button(109102)->Trans.get()));
    EXPECT_FALSE(Shown(Button(109202)->Trans.get()));  // a variant not won stays hidden

    // The category defaults are worn and the front-hair list is the one shown.
    EXPECT_TRUE(ListShown(BigEquipType::FrontHair));
    EXPECT_FALSE(ListShown(BigEquipType::Anim));
    for (auto& [k, row] : common.DressPath)
        if (row.DeleteID && row.ID != int(BigEquipType::Body)) {
            EXPECT_TRUE(Role().SaveData.count(row.DeleteID)) << k;
        }
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));  // nothing of the opening counts as a change

    // Every opening records the unlocked motions in list 2 once, not once per opening.
    Zelt::PanelController::Instance().Close<DressPanel>();
    world.Step();
    ASSERT_TRUE(OpenCreate());
    EXPECT_EQ(GameData::Instance().GetUnlockRoleAnimItemList2(), (std::vector<int>{515001, 515002, 515003}));
    EXPECT_FALSE(world.LogHas("", engine::LogLevel::Error));
}

TEST_F(DressWorld, TabClicksSwapTheListsAskForOneInterstitialAndTheOpenTabDoesNothing) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    std::vector<BigEquipType> selected;
    Zelt::EventCenter::AddListener(EventType::OnDressTypeSelect, Zelt::Action<BigEquipType>::Keyed(
                                                                     this, "probe", [&](BigEquipType c) { selected.push_back(c); }));
    AdsInsert::Instance().dressOrDiyCanInsert = true;  // the dress gate is open
    ads->inserts.clear();

    TapTab(BigEquipType::Top);
    EXPECT_TRUE(ListShown(BigEquipType::Top));
    EXPECT_FALSE(ListShown(BigEquipType::FrontHair));
    EXPECT_EQ(DressData::Instance().currentOpenGroup, BigEquipType::Top);
    EXPECT_EQ(ads->inserts, std::vector<std::string>{"DressPanelInsert"});
    EXPECT_EQ(selected, std::vector<BigEquipType>{BigEquipType::Top});
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/List/Hor/Reset")));

    AdsInsert::Instance().dressOrDiyCanInsert = true;
    TapTab(BigEquipType::Top);  // the open tab
    EXPECT_EQ(ads->inserts, std::vector<std::string>{"DressPanelInsert"});
    EXPECT_EQ(selected.size(), 1u);

    TapTab(BigEquipType::Body);  // the body colours have no reset
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/List/Hor/Reset")));

    // The motion tab: its hint is stopped for good.
    TapTab(BigEquipType::Anim);
    EXPECT_TRUE(engine::SaveFile::Default().HasKey(ConstClass::IsPlayedRoleTagAnim));
    EXPECT_TRUE(ListShown(BigEquipType::Anim));
}

TEST_F(DressWorld, WearRulesSeenOnTheRoleCoatOverDressHidesSleevesAndTakingItOffBringsThemBack) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapItem(111003);  // a dress with sleeves takes the top's sub-slot
    world.Step(2);
    EXPECT_FALSE(Role().SaveData.count(109001));
    EXPECT_TRUE(Holds("dress_armR_up"));
    EXPECT_EQ(DressData::Instance().Worn(BigEquipType::Top, 91), nullptr);

    TapItem(112001);  // the coat covers the dress's sleeves one frame later
    world.Step(2);
    EXPECT_TRUE(Holds("coat_body"));
    EXPECT_FALSE(Holds("dress_armR_up"));
    EXPECT_FALSE(Holds("dress_armL_up"));
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));  // a change

    TapItem(112001);  // again: the coat comes off, no default for coats
    world.Step(2);
    EXPECT_FALSE(Holds("coat_body"));
    EXPECT_TRUE(Holds("dress_armR_up"));
    EXPECT_TRUE(Holds("dress_armL_up"));
    EXPECT_EQ(DressData::Instance().DressThumbItemDict.Find(BigEquipType::Coat)->size(), 0u);

    TapItem(111003);  // the dress off: the top category is empty too, so nothing comes back by itself
    TapItem(109002);  // a top in the dress's sub-slot
    world.Step(2);
    EXPECT_TRUE(Role().SaveData.count(109002));
    EXPECT_FALSE(Role().SaveData.count(111003));

    // Reset of the open category puts its default back; a reset of Body does nothing.
    DressItemMgr::Instance().ClearByType(BigEquipType::Top);
    EXPECT_TRUE(Role().SaveData.count(109001));
    EXPECT_FALSE(Role().SaveData.count(109002));
    auto body = DressData::Instance().Worn(BigEquipType::Body, 1);
    DressItemMgr::Instance().ClearByType(BigEquipType::Body);
    EXPECT_EQ(DressData::Instance().Worn(BigEquipType::Body, 1), body);
    EXPECT_FALSE(world.LogHas("", engine::LogLevel::Error));
}

TEST_F(DressWorld, FreshInstallSaveWritesRoleZeroOnceAndAnEditRewritesTheSameFileKeepingTheName) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapItem(109002);
    ASSERT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));
    world.Tap(kPanel + "/UI/Save");
    ASSERT_TRUE(fs::exists(RoleFile(0)));
    auto& game = GameData::Instance();
    EXPECT_EQ(game.BodySaveDataNum(), 1);
    EXPECT_TRUE(game.GetTaskState(0));
    // Task 9 is a daily task: on a fresh install the new-player set is current, which leaves it alone.
    EXPECT_EQ(TaskData::Instance().TaskType, 0);
    EXPECT_FALSE(game.GetTaskState(9));
    EXPECT_EQ(game.GetNewHomeRole(), std::vector<int>{0});
    EXPECT_TRUE(game.isCreateRoleGirdItem);
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI")));  // the show-off has begun

    auto record = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave0.data");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SaveID, 0);
    EXPECT_EQ(record->NickName, std::optional<std::string>("Role 0"));
    EXPECT_EQ(record->Des, std::optional<std::string>("My new friend"));
    EXPECT_EQ(record->SelectData(), SelectedIds());
    EXPECT_NE(std::find(record->RoleDataIDList().begin(), record->RoleDataIDList().end(), 109002),
              record->RoleDataIDList().end());
    EXPECT_EQ(record->BodyColor, std::optional<std::string>(Role().BodyColorID()));

    // A second save of the same opening keeps its number.
    ASSERT_TRUE(Panel()->Save());
    EXPECT_EQ(game.BodySaveDataNum(), 1);
    EXPECT_FALSE(fs::exists(RoleFile(1)));

    // The show-off closes the panel; the role opened for editing and saved keeps file, name and description.
    world.StepSeconds(6);
    EXPECT_FALSE(Panel());
    auto edited = std::shared_ptr<LocalRoleData>(std::move(record));
    edited->NickName = "Lulu";
    ASSERT_TRUE(Open({PanelOpenType::Edit, edited}));
    world.Step(2);  // the record is loaded one frame after the showing
    EXPECT_TRUE(Role().SaveData.count(109002));
    TapItem(110002);
    ASSERT_TRUE(Panel()->Save());
    auto again = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave0.data");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->NickName, std::optional<std::string>("Lulu"));
    EXPECT_EQ(again->Des, std::optional<std::string>("My new friend"));
    EXPECT_NE(std::find(again->RoleDataIDList().begin(), again->RoleDataIDList().end(), 110002),
              again->RoleDataIDList().end());
    EXPECT_EQ(game.BodySaveDataNum(), 1);
    EXPECT_FALSE(fs::exists(RoleFile(1)));
}

TEST_F(DressWorld, AFailedSaveIsReportedAndAdvancesNothing) {
    BootGame();
    // Created: the role folder is a plain file, so the write fails.
    fs::remove_all(world.dataDir() + "/BodySave");
    std::ofstream(world.dataDir() + "/BodySave") << "not a folder";
    ASSERT_TRUE(OpenCreate());
    TapItem(109002);
    EXPECT_FALSE(Panel()->Save());
    world.Step();
    engine::GameObject* toast = world.Find("CanvasRoot/CanvasTips/Toast(Clone)/Text");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponent<engine::Text>()->text(), Zelt::Tools::GetLanguage(DressPanel::kSaveFailedTextId));
    auto& game = GameData::Instance();
    EXPECT_EQ(game.BodySaveDataNum(), 0);
    EXPECT_FALSE(game.GetTaskState(0));
    EXPECT_FALSE(game.GetTaskState(9));
    EXPECT_TRUE(game.GetNewHomeRole().empty());
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI")));  // no show-off: the panel stays as it was
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));
    world.StepSeconds(6);
    EXPECT_TRUE(Panel());

    // Edited: the write of the saved role fails; the role saved before and the record in hand stay as they were.
    Zelt::PanelController::Instance().Close<DressPanel>();
    world.Step();
    fs::remove(world.dataDir() + "/BodySave");
    fs::create_directories(world.dataDir() + "/BodySave");
    LocalRoleData saved;
    saved.SaveID = 3;
    saved.NickName = "Mia";
    saved.SelectData({109001});
    saved.RoleDataIDList({109001});
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(saved, DressPanel::kSavePrefix));
    std::string before;
    {
        std::ifstream in(RoleFile(3), std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto inHand = std::make_shared<LocalRoleData>(saved);
    ASSERT_TRUE(Open({PanelOpenType::Edit, inHand}));
    world.Step(2);
    TapItem(109002);
    // A file-size limit makes the atomic write fail before the rename (each write has a temporary name of its
    // own, so none can be taken in advance).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{}, lim{64, 64};
    ::getrlimit(RLIMIT_FSIZE, &old);
    lim.rlim_max = old.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    EXPECT_FALSE(Panel()->Save());
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_DFL);
    std::ifstream in(RoleFile(3), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    EXPECT_EQ(inHand->RoleDataIDList(), std::vector<int>{109001});
    EXPECT_TRUE(world.LogHas("Write:", engine::LogLevel::Warning));
}

TEST_F(DressWorld, EditingASavedRoleWithACoatOverADressKeepsTheSleevesWhenTheCoatComesOff) {
    BootGame();
    auto record = std::make_shared<LocalRoleData>();
    record->SaveID = 2;
    record->SelectData({101002, 102001, 103001, 104001, 105001, 106001, 110001, 114001, 111003, 112001});
    record->RoleDataIDList({102001, 103001, 104001, 105001, 106001, 110001, 111003, 112001, 114001});
    record->BodyColor = "FFDCC2";
    ASSERT_TRUE(Open({PanelOpenType::Edit, record}));
    world.Step(3);  // loaded one frame later, clash rules one frame after that
    EXPECT_TRUE(Holds("coat_body"));
    EXPECT_FALSE(Holds("dress_armR_up"));
    EXPECT_FALSE(Holds("dress_armL_up"));
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));  // loading is no change
    TapItem(112001);
    world.Step(2);
    EXPECT_FALSE(Holds("coat_body"));
    EXPECT_TRUE(Holds("dress_armR_up"));
    EXPECT_TRUE(Holds("dress_armL_up"));
}

TEST_F(DressWorld, ClosingAsksOnlyAfterChangesAndANoLeavesEverythingAsItWas) {
    tutorial = Tutorial::Fresh;  // no interstitial while the tutorial runs
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Tap(kPanel + "/UI/Close");  // no change: no question
    world.Step();
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(world.Find("CanvasRoot/CanvasWindows/AskPanel(Clone)"));
    EXPECT_TRUE(world.LogHas("MakerPanel is not available", engine::LogLevel::Warning));

    ASSERT_TRUE(OpenCreate());
    TapItem(109002);
    world.Tap(kPanel + "/UI/Close");
    world.Step();
    auto* ask = Zelt::PanelController::Instance().Get<Zelt::AskPanel>();
    ASSERT_TRUE(ask && ask->messageText);
    EXPECT_EQ(ask->messageText->text(), "Save your changes before leaving?");
    ads->inserts.clear();
    Panel()->OnAskSaveAnswer(false);  // after the tutorial, leaving a changed role plays the interstitial
    world.Step();
    EXPECT_FALSE(Panel());
    EXPECT_EQ(ads->inserts, std::vector<std::string>{"DressPanelInsert"});
    EXPECT_FALSE(fs::exists(RoleFile(0)));
    EXPECT_EQ(GameData::Instance().BodySaveDataNum(), 0);
    // The panel's listeners went with it.
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::OnDressChange), 0u);
}

TEST_F(DressWorld, AnAdUnlockOwnsTheItemMarksItNewAndTheNextTapWearsIt) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    auto item = Button(109003);
    ASSERT_TRUE(item && item->isLocked);
    ASSERT_EQ(item->m_table->unlockType, unlockType::Ads);
    TapItem(109003);
    EXPECT_EQ(ads->rewarded, std::vector<std::string>{"DressPanelReward"});
    EXPECT_FALSE(item->isLocked);
    EXPECT_FALSE(Shown(item->AdsIcon()));
    EXPECT_TRUE(Shown(item->NewItem()));
    auto owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 109003), owned.end());
    EXPECT_FALSE(Role().SaveData.count(109003));  // the unlock does not wear it
    TapItem(109003);
    EXPECT_TRUE(Role().SaveData.count(109003));
    EXPECT_FALSE(Shown(item->NewItem()));
}

TEST_F(DressWorld, ShowOffPlacesThreeGarmentsOnTheCircleAndEndsAtFourSecondsThenReturnsToTheHub) {
    Probe<starttest::kMakerPanel>();
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapItem(109002);
    // Make the celebration longer than the show: the fallback ends it.
    auto* state = Role()._SkeletonGraphic->animationState();
    int circleEvents = 0;
    Zelt::EventCenter::AddListener(DressCirclePanel::CircleType::circle,
                                   Zelt::Action<>::Keyed(this, "probe", [&] { ++circleEvents; }));
    Role()._SkeletonGraphic->animationState()->timeScale = 0.25f;  // every motion now lasts over 6 s
    ASSERT_TRUE(Panel()->Save());
    DressCirclePanel* circle = DressCirclePanel::Instance.get();
    ASSERT_TRUE(circle);
    world.StepSeconds(1.3f);
    // Top, bottom and shoes are the worn garments of the listed categories, in the listed order.
    ASSERT_EQ(circle->dressIds, (std::vector<int>{109002, 110001, 114001}));
    ASSERT_EQ(circle->list_CircleItem.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Vector2 p = circle->list_CircleItem[std::size_t(i)].rect->anchoredPosition();
        double a = (90 + 120.0 * i) * 3.14159265358979 / 180;
        EXPECT_NEAR(p.x, 330 * std::cos(a), 0.05) << i;
        EXPECT_NEAR(p.y, 330 * std::sin(a), 0.05) << i;
    }
    EXPECT_EQ(circleEvents, 0);
    world.StepSeconds(2.75f);  // 4 s since the save
    EXPECT_EQ(circleEvents, 1);
    EXPECT_TRUE(world.LogHas("anim callback is play ,to play ienumerator"));
    EXPECT_TRUE(Panel());
    EXPECT_EQ(starttest::OpenCount("MakerPanel"), 0);
    world.StepSeconds(1.1f);  // the yellow mask fades in, then the hub
    EXPECT_FALSE(Panel());
    ASSERT_EQ(starttest::OpenCount("MakerPanel"), 1);
    EXPECT_EQ(std::any_cast<int>(starttest::openings.back().args.at(0)), 0);
    (void)state;
    EXPECT_EQ(circleEvents, 1);
}

// The role file a save writes is the one .NET's binary formatter reads: Mono's peer prints every field as ours.
TEST_F(DressWorld, TheSavedRoleReadsInMonoFieldForField) {
    using Peer = engine::testing::MonoRecordPeer;
    if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason;
    ASSERT_TRUE(Peer::Prepare("dress-save")) << Peer::error();
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapItem(109002);
    ASSERT_TRUE(Panel()->Save());
    fs::path ours = Peer::dir() / "ours";
    fs::create_directories(ours);
    fs::copy_file(RoleFile(0), ours / "role.bin");
    ASSERT_EQ(Peer::Run("dump " + ours.string() + " " + (ours / "dump.txt").string()), 0);
    auto record = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave0.data");
    ASSERT_TRUE(record);
    EXPECT_EQ(Peer::Slurp(ours / "dump.txt"), "role: " + recordtest::Print(*record) + "\n");
    EXPECT_NE(Peer::Slurp(ours / "dump.txt").find("NickName=\"Role 0\""), std::string::npos);
    Peer::Cleanup();
}

TEST_F(DressWorld, MotionButtonsPlayOnceThenIdleAndALockedOneUnlocksByAd) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapTab(BigEquipType::Anim);
    auto& motions = DressData::Instance().DressAllAnimItemList;
    auto first = motions[0];
    world.TapAt(Centre(first->Trans.get()));
    auto* state = Role()._SkeletonGraphic->animationState();
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "action1");
    EXPECT_FALSE(state->GetCurrent(0)->loop);
    EXPECT_TRUE(Shown(first->animSelectImage->gameObject()));
    EXPECT_FALSE(Shown(motions[1]->animSelectImage->gameObject()));
    world.StepSeconds(state->GetCurrent(0)->animationEnd() + 0.1f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->loop);

    auto locked = motions[3];
    ASSERT_FALSE(locked->RoleAnimData->isUnlock);
    world.TapAt(Centre(locked->Trans.get()));
    EXPECT_EQ(ads->rewarded, std::vector<std::string>{"DressPanelReward"});
    EXPECT_TRUE(locked->RoleAnimData->isUnlock);
    EXPECT_FALSE(Shown(locked->animAdsIcon->gameObject()));
    EXPECT_TRUE(Shown(locked->animNewIcon->gameObject()));
    auto list2 = GameData::Instance().GetUnlockRoleAnimItemList2();
    EXPECT_NE(std::find(list2.begin(), list2.end(), locked->RoleAnimData->ID), list2.end());
}

TEST_F(DressWorld, EveryThirdNewRoleOpeningPermitsAnInterstitial) {
    BootGame();
    auto& common = Zelt::CommonData::Instance();
    for (int opening = 1; opening <= 6; ++opening) {
        common.canPlayInsert = false;
        ASSERT_TRUE(OpenCreate());
        EXPECT_EQ(common.canPlayInsert, opening % 3 == 0) << opening;
        Zelt::PanelController::Instance().Close<DressPanel>();
        world.Step();
    }
}

// A copy of the circle keeps what its template gave it; its links leave the copy, so they stay on the panel's
// objects.
TEST_F(DressWorld, ACopyOfTheShowOffCircleKeepsItsAngleAndLinks) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    DressCirclePanel* circle = Panel()->gameObject()->GetComponentInChildren<DressCirclePanel>(true);
    ASSERT_TRUE(circle);
    engine::GameObject* copy = engine::Instantiate(circle->gameObject(), circle->transform()->parent()->gameObject());
    auto* c = copy->GetComponent<DressCirclePanel>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->StartAngle, 90);
    EXPECT_FLOAT_EQ(c->radius, 330);
    EXPECT_EQ(c->playerBg.get(), circle->playerBg.get());
    EXPECT_EQ(c->UI.get(), circle->UI.get());
    EXPECT_EQ(c->player.get(), circle->player.get());
    ASSERT_TRUE(c->yellowMask);
    engine::Destroy(copy);
    world.Step();
}
