// The scene editor on the shipped content, through the frame loop: the catalogue it builds, placing and
// arranging elements, saving (created, edited, failed), the file's element rules read back, closing, the
// unlocks by ad and by gold, and the list fold.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <fstream>

#include "economy/TaskRewardPanel.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "state/ConstClass.h"
#include "state/TaskData.h"
#include "state/records/LocalDataManager.h"
#include "state/start/RewardPtrs.h"
#include "character/HtmlColor.h"
#include "character/dress/CustomColorPanel.h"
#include "character/dress/DressItem.h"
#include "support/MonoRecordPeer.h"
#include "tests/hub/room/RoomWorld.h"
#include "tests/state/records/RecordConvert.h"
#include "tutorial/guide/GuideEvent.h"

namespace fs = std::filesystem;
using namespace roomtest;

namespace {

// Filters the shared record of requested windows by name and keeps their order, giving one
// argument list per request. The result is empty when the window was never asked for. Requests
// pile up over a test, so a second opening makes the count 2 unless the test clears the record
// itself.
std::vector<engine::Args> OpeningsOf(const std::string& name) {
    std::vector<engine::Args> out;
    for (auto& o : starttest::openings)
        if (o.name == name) out.push_back(o.args);
    return out;
}

// Each item is wrapped in an otherwise default scene so that the record printer can be used. Two
// items are equal when their printed text is equal, and a mismatch shows the differing field in
// the failure message.
void ExpectSameItem(const LocalRoomDataItem& a, const LocalRoomDataItem& b) {
    LocalRoomData ra, rb;
    ra.localRoomDataItems = {a};
    rb.localRoomDataItems = {b};
    EXPECT_EQ(recordtest::Print(ra), recordtest::Print(rb));
}

}  // namespace

TEST_F(RoomWorld, BuildsOneTabAndListPerCategoryAndOneCellPerRowWithTheOwnedUnlocked) {
    BootGame();
    // Ownership and table changes are made before the editor opens, because the checks below
    // expect the cells to be built from them.
    Zelt::VessaData::Instance().SetIntList(ConstClass::RoomItem, 30003);  // an ad-locked decoration, owned
    Zelt::VessaData::Instance().SetIntList(ConstClass::RoomItem, 777);    // no such cell: ignored
    auto& common = MakerCommonData::Instance();
    // A row whose category has no list is left out with a warning; a hidden row shows once it is owned.
    RoomJsonObject stray = common.RoomTableData.find(30001)->second;
    // The stray row is a copy of 30001, so changing its id and category leaves the real row alone.
    // It stays valid apart from its category, which makes the category the only reason to leave it
    // out.
    stray.ID = 90001;
    stray.categoryId = RoomMoveType::Role;
    common.RoomTableData.emplace(90001, stray);
    common.RoomTableData.find(30002)->second.isActive = false;
    common.RoomTableData.find(30004)->second.isActive = false;
    Zelt::VessaData::Instance().SetIntList(ConstClass::RoomItem, 30004);
    ASSERT_TRUE(OpenCreate());

    auto& data = RoomData::Instance();
    // One table drives both the tabs and the lists, so each must have as many entries as RoomPath
    // has rows.
    ASSERT_EQ(data.RoomHorizontal().size(), common.RoomPath.size());
    ASSERT_EQ(data.RoomVerticalGroup().size(), common.RoomPath.size());
    // Only the stray row is missing from the count. The inactive rows 30002 and 30004 still get
    // cells, and a hidden one is merely not shown, as the check on 30002 further down proves.
    EXPECT_EQ(data.RoomAllGridItem().size(), common.RoomTableData.size() - 1);
    EXPECT_FALSE(Cell(90001));
    EXPECT_TRUE(world.LogHas("item 90001 names the category 5, which has no list", engine::LogLevel::Warning));
    engine::GameObject* tabRow = world.Find(kPanel + "/UI/List/Scroll View/Viewport/Content");
    int k = 0;
    for (auto& [key, row] : common.RoomPath) {
        // The tabs must stand in the row in the order in which RoomPath is walked, so the child
        // index k advances together with the table.
        EXPECT_EQ(tabRow->transform()->GetChild(k++)->gameObject(), data.RoomHorizontal()[RoomMoveType(key)]->root.get());
        // The parentheses make this a check in both directions: the picture is off for key 1 and
        // on for the others.
        EXPECT_TRUE(data.RoomHorizontal()[RoomMoveType(key)]->tabPicture->enabled() == (key != 1)) << key;
    }
    // Each cell stands in its category's list with its thumbnail and its lock mark.
    for (auto& [id, cell] : data.RoomAllGridItem()) {
        EXPECT_EQ(cell->transform->transform()->parent()->gameObject(),
                  data.RoomVerticalGroup()[cell->m_table.categoryId]->CreateTransform.get()) << id;
        EXPECT_TRUE(cell->show->sprite()) << id;
    }
    // The three lock states side by side: 20003 carries the ad mark, 20004 the gold mark, and
    // 30003, also an ad row, has lost lock and mark because it is in the owned list.
    EXPECT_TRUE(Cell(20003)->locked);
    EXPECT_TRUE(Shown(Cell(20003)->AdsIcon()));
    EXPECT_TRUE(Shown(Cell(20004)->GoldItem()));
    EXPECT_FALSE(Cell(30003)->locked);
    EXPECT_FALSE(Shown(Cell(30003)->AdsIcon()));
    // Both rows were made inactive above. 30002 is not owned and stays hidden, while 30004 is
    // owned and is therefore shown.
    EXPECT_FALSE(Shown(Cell(30002)->transform.get()));
    EXPECT_TRUE(Shown(Cell(30004)->transform.get()));
    // The background list is the open one, with the default background chosen and marked; that is no change.
    EXPECT_TRUE(ListShown(RoomMoveType::Bg));
    EXPECT_FALSE(ListShown(RoomMoveType::Decorate));
    EXPECT_EQ(Panel()->BGID(), 20001);
    EXPECT_TRUE(Shown(Cell(20001)->SelectBG()));
    EXPECT_EQ(world.Find(kPanel + "/BG")->GetComponent<engine::Image>()->sprite()->name, "20001");
    // Choosing the default background while opening goes through without marking the scene as
    // changed, otherwise Save would be offered on an untouched scene.
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));
    EXPECT_FALSE(world.LogHas("", engine::LogLevel::Error));
}

TEST_F(RoomWorld, TabsSwapListsOnceWithOneInterstitialAndTheWordTabShowsTheColourButton) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    std::vector<RoomMoveType> selected;
    Zelt::EventCenter::AddListener(EventType::OnRoomTypeSelect, Zelt::Action<RoomMoveType>::Keyed(
                                                                    this, "probe", [&](RoomMoveType c) { selected.push_back(c); }));
    AdsInsert::Instance().dressOrDiyCanInsert = true;  // the editing gate is open
    // Anything requested while booting and opening is dropped, so the list compared below holds
    // only what the tab tap asked for.
    ads->inserts.clear();
    TapTab(RoomMoveType::Word);
    EXPECT_TRUE(ListShown(RoomMoveType::Word));
    EXPECT_FALSE(ListShown(RoomMoveType::Bg));
    EXPECT_TRUE(Shown(RoomData::Instance().RoomHorizontal()[RoomMoveType::Word]->selectedLook.get()));
    EXPECT_FALSE(Shown(RoomData::Instance().RoomHorizontal()[RoomMoveType::Bg]->selectedLook.get()));
    EXPECT_EQ(ads->inserts, std::vector<std::string>{"RoomPanelInsert"});
    EXPECT_EQ(selected, std::vector<RoomMoveType>{RoomMoveType::Word});
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/List/Color")));

    // The gate is opened again before the second tap. Without this, a missing interstitial could
    // be put down to a closed gate instead of to the tab being open already.
    AdsInsert::Instance().dressOrDiyCanInsert = true;
    TapTab(RoomMoveType::Word);  // the open tab: nothing
    EXPECT_EQ(ads->inserts.size(), 1u);
    EXPECT_EQ(selected.size(), 1u);
    TapTab(RoomMoveType::Chat);
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/List/Color")));
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));  // a tab is no change
}

// Create with four scenes saved: a decoration placed, moved, flipped, turned and scaled, then Save writes scene 5.
TEST_F(RoomWorld, CreateOneDecorationAndSaveWritesTheNextSceneAndReturnsToTheHubScenes) {
    BootGame();
    // With the counter at 4 the next created scene gets number 5, which is the id, file and
    // counter value expected after the save.
    GameData::Instance().RoomSaveDataNum(4);
    TaskData::Instance().checkNewGuideTask();
    TaskData::Instance().TaskType = 1;  // the daily set is current, so task 10 counts
    ASSERT_TRUE(OpenCreate());
    TapCell(30001);
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    RoomMoveItem* e = elements[0];
    EXPECT_EQ(e->transform()->anchoredPosition(), (engine::Vector2{-100, -100}));  // the first stagger place
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.get(), e);
    EXPECT_TRUE(Shown(e->gameObject()->Find("Btn")));
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));

    // The drag starts on the element's Item child and advances by (30, 20) in each of five frames,
    // (150, 100) in total. From the start place (-100, -100) that ends at (50, 0), the position
    // checked here and again in the saved file.
    engine::Vector2 at = Centre(e->gameObject()->Find("Item"));
    engine::Input::PushPointerDown(at);
    world.Step();
    for (int i = 1; i <= 5; ++i) {
        engine::Input::PushPointerMove({at.x + 30.f * i, at.y + 20.f * i});
        // Each move gets a frame of its own, so the drag is handled as a series of small moves and
        // not as one jump.
        world.Step();
    }
    engine::Input::PushPointerUp({at.x + 150, at.y + 100});
    world.Step();
    EXPECT_NEAR(e->transform()->localPosition().x, 50.f, 1e-3);
    EXPECT_NEAR(e->transform()->localPosition().y, 0.f, 1e-3);
    world.TapAt(Centre(e->gameObject()->Find("Btn/leftdown")));  // flip
    e->slider()->SetValue(2);                                     // -45 degrees
    // The negative x is the flip, so size and flip share the scale vector here. The file separates
    // them: scale is saved as the positive 1.1 and the flip as isTurn.
    e->transform()->SetLocalScale({-1.1f, 1.1f, 1});
    world.Step();
    ASSERT_TRUE(e->isTurn);

    world.Tap(kPanel + "/UI/Save");
    world.Step();
    auto scene = ReadScene(5);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->SaveID, 5);
    EXPECT_EQ(scene->BGID, 20001);
    ASSERT_EQ(scene->localRoomDataItems.size(), 1u);
    const LocalRoomDataItem& item = scene->localRoomDataItems[0];
    EXPECT_EQ(item.type, RoomMoveType::Decorate);
    EXPECT_EQ(item.ID, 30001);
    EXPECT_NEAR(item.posX, 50.f, 1e-3);
    EXPECT_NEAR(item.posY, 0.f, 1e-3);
    EXPECT_FLOAT_EQ(item.scale, 1.1f);
    EXPECT_TRUE(item.isTurn);
    // Slider value 2 turns the element by -45 degrees, and the file holds the same angle in the
    // range from 0 to 360: 360 - 45 = 315.
    EXPECT_NEAR(item.RotateValue, 315.f, 1e-3);
    // A decoration has no text, and the check accepts both an absent value and an empty one.
    EXPECT_FALSE(item.Text.has_value() && !item.Text->empty());
    EXPECT_EQ(item.PoseID, 0);

    GameData& game = GameData::Instance();
    // A successful create moves the stored counter from 4 to 5, lists 5 among the new scenes and
    // raises the flag for a new card. The edit test below expects the counter and the list to stay
    // untouched.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RoomSaveDataNum", 0), 5);
    EXPECT_EQ(game.GetNewHomeBG(), std::vector<int>{5});
    EXPECT_TRUE(game.isCreateBGGirdItem);
    EXPECT_FALSE(Panel());
    auto hub = OpeningsOf(starttest::kMakerPanel);
    ASSERT_EQ(hub.size(), 1u);
    // The first argument picks the hub's tab, and 1 is the scene tab, so the player comes back to
    // the scenes.
    EXPECT_EQ(std::any_cast<int>(hub[0].at(0)), 1);
    EXPECT_EQ(QueuedTasks(), (std::vector<int>{1, 10}));
    EXPECT_TRUE(game.GetTaskState(1));
    EXPECT_TRUE(game.GetTaskState(10));
}

TEST_F(RoomWorld, TheSavedSceneReadsInMonoFieldForField) {
    using Peer = engine::testing::MonoRecordPeer;
    // The test needs an outside program to read the file, so a machine without it skips the test
    // and does not fail.
    if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason;
    ASSERT_TRUE(Peer::Prepare("room-save")) << Peer::error();
    BootGame();
    GameData::Instance().RoomSaveDataNum(4);
    ASSERT_TRUE(OpenCreate());
    TapCell(30001);
    // A decoration and a word give the record two kinds of element, so the word's fields are
    // compared as well.
    TapCell(50002);
    ASSERT_TRUE(Panel()->Save());
    fs::path ours = Peer::dir() / "ours";
    fs::create_directories(ours);
    // The peer works on a copy in its own folder, and the scene file itself stays for ReadScene
    // below.
    fs::copy_file(SceneFile(5), ours / "room.bin");
    ASSERT_EQ(Peer::Run("dump " + ours.string() + " " + (ours / "dump.txt").string()), 0);
    auto scene = ReadScene(5);
    ASSERT_TRUE(scene);
    // Both sides print the same scene, one as read by the peer and one as read by this program, so
    // a field read differently by either shows up as a text difference.
    EXPECT_EQ(Peer::Slurp(ours / "dump.txt"), "room: " + recordtest::Print(*scene) + "\n");
    Peer::Cleanup();
}

TEST_F(RoomWorld, EditingSceneThreeRewritesItInPlaceWithTheCounterUnchanged) {
    BootGame();
    // The counter is deliberately different from the scene's number 3. If the edit were saved as a
    // new scene it would become scene 8 and the counter 8, and both are ruled out at the end.
    GameData::Instance().RoomSaveDataNum(7);
    fs::create_directories(world.dataDir() + "/RoomSave");
    auto record = std::make_shared<LocalRoomData>();
    record->SaveID = 3;
    record->BGID = 20002;
    LocalRoomDataItem bear;
    bear.type = RoomMoveType::Decorate;
    bear.ID = 30013;
    bear.posX = 200;
    bear.posY = -120;
    bear.scale = 1;
    record->localRoomDataItems = {bear};
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(*record, RoomPanel::kSavePrefix));
    ASSERT_TRUE(Open({PanelOpenType::Edit, record}));
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Panel()->BGID(), 20002);
    // Opening for edit takes the background from the record but marks none of the cells, unlike a
    // new scene with its default background.
    for (auto& [id, cell] : RoomData::Instance().RoomAllGridItem()) EXPECT_FALSE(Shown(cell->SelectBG())) << id;
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));

    world.TapAt(Centre(Elements()[0]->gameObject()->Find("Item")));  // a press is a change
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));
    TapCell(20007);  // another background
    ASSERT_TRUE(Panel()->Save());
    auto again = ReadScene(3);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->BGID, 20007);
    ASSERT_EQ(again->localRoomDataItems.size(), 1u);
    // The press counted as a change yet moved nothing, so the element must come back from the file
    // exactly as it was put in.
    ExpectSameItem(again->localRoomDataItems[0], bear);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 7);
    EXPECT_TRUE(GameData::Instance().GetNewHomeBG().empty());
    EXPECT_FALSE(fs::exists(SceneFile(8)));
    EXPECT_EQ(std::any_cast<int>(OpeningsOf(starttest::kMakerPanel).at(0).at(0)), 1);
}

TEST_F(RoomWorld, ClosingWithoutAPressGoesStraightHomeAndAfterAPressAsks) {
    tutorial = Tutorial::Fresh;  // no interstitial while the tutorial runs
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Tap(kPanel + "/UI/Close");
    world.Step();
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(world.Find("CanvasRoot/CanvasWindows/AskPanel(Clone)"));
    EXPECT_EQ(OpeningsOf(starttest::kMakerPanel).size(), 1u);
    EXPECT_TRUE(ads->inserts.empty()) << "no interstitial without a change";
    // The panel's listeners and registry went with it.
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::OnRoomChange), 0u);
    EXPECT_TRUE(RoomData::Instance().RoomAllGridItem().empty());

    // This record is handed over in memory and never written. A scene file with number 2 could
    // only come from the editor, so its absence at the end shows that the refusal saved nothing.
    auto record = std::make_shared<LocalRoomData>();
    record->SaveID = 2;
    LocalRoomDataItem tree;
    tree.type = RoomMoveType::Decorate;
    tree.ID = 30009;
    tree.scale = 1;
    record->localRoomDataItems = {tree};
    ASSERT_TRUE(Open({PanelOpenType::Edit, record}));
    ASSERT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));
    world.TapAt(Centre(Elements()[0]->gameObject()->Find("Item")));  // a press without a move
    ASSERT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));
    world.Tap(kPanel + "/UI/Close");
    world.Step();
    auto* ask = Zelt::PanelController::Instance().Get<Zelt::AskPanel>();
    ASSERT_TRUE(ask && ask->messageText);
    EXPECT_EQ(ask->messageText->text(), Zelt::Tools::GetLanguage(10010));
    ads->inserts.clear();
    // The answer is given straight to the panel's handler instead of through the question's
    // buttons; false means leave without saving.
    Panel()->OnAskSaveAnswer(false);  // after the tutorial, leaving a changed scene plays the interstitial
    world.Step();
    EXPECT_FALSE(Panel());
    EXPECT_EQ(ads->inserts, std::vector<std::string>{"RoomPanelInsert"});
    // The first close already recorded one hub opening and nothing cleared the record, so the
    // second one makes two.
    EXPECT_EQ(OpeningsOf(starttest::kMakerPanel).size(), 2u);
    EXPECT_FALSE(fs::exists(SceneFile(2)));
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 0);
}

// A flipped, turned, coloured word and a bubble with Chinese text go through the file and the rebuild that
// every stage uses and come back equal field for field.
TEST_F(RoomWorld, AWordAndAChineseBubbleRoundTripThroughTheFileAndTheRebuild) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapCell(50001);
    TapCell(40001);
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    RoomMoveItem* word = elements[0];
    RoomMoveItem* bubble = elements[1];
    // The word stays the target for colouring although the bubble was placed after it, because a
    // bubble does not take that role.
    EXPECT_EQ(RoomData::Instance().CurrentColorMoveItem.get(), word);
    // A colour is kept as eight hex digits, two each for red, green, blue and alpha. The last pair
    // is FF, so a new word is fully opaque.
    EXPECT_EQ(word->ColorString().size(), 8u);
    EXPECT_EQ(word->ColorString().substr(6), "FF");
    // The second element is shifted by 10 on both axes from the first one's (-100, -100), so
    // elements placed in a row do not cover each other completely.
    EXPECT_EQ(bubble->transform()->anchoredPosition(), (engine::Vector2{-90, -90}));
    word->Turn();
    word->slider()->SetValue(3);
    word->transform()->SetLocalScale({-0.9f, 0.9f, 1});
    word->ColorString("33AAFFFF");
    // A tap on the bubble starts text entry; the typed text is its label's.
    bubble->DisAssist();
    engine::Vector2 at = Centre(bubble->gameObject()->Find("Item"));
    world.TapAt(at);
    engine::Input::PushText("去公园玩吧");
    world.Step(2);
    ASSERT_EQ(bubble->gameObject()->Find("Item/Text")->GetComponent<engine::Text>()->text(), "去公园玩吧");

    ASSERT_TRUE(Panel()->Save());
    // No counter was set in this test, so the first save gets number 1.
    auto scene = ReadScene(1);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->localRoomDataItems.size(), 2u);
    EXPECT_EQ(scene->localRoomDataItems[0].ColorString, std::optional<std::string>("33AAFFFF"));
    EXPECT_TRUE(scene->localRoomDataItems[0].isTurn);
    // Slider value 3 is three steps of 22.5 degrees, -67.5 in all, which the file holds as 360 -
    // 67.5 = 292.5.
    EXPECT_NEAR(scene->localRoomDataItems[0].RotateValue, 292.5f, 1e-3);
    EXPECT_EQ(scene->localRoomDataItems[1].Text, std::optional<std::string>("去公园玩吧"));
    EXPECT_EQ(scene->localRoomDataItems[1].type, RoomMoveType::Chat);

    // The stage rebuild: the same elements, written again by the same rules.
    engine::GameObject* stage = engine::GameObject::Create("Stage", world.Find("CanvasRoot/Canvas"));
    LocalDataManager::Instance().CreateRoomInstance(*scene, stage);
    world.Step();
    std::vector<LocalRoomDataItem> back;
    // The rebuilt children stand in the order of the record, so each can be compared by index
    // after it is turned back into a file item.
    for (int i = 0; i < stage->transform()->childCount(); ++i)
        back.push_back(SceneItemOf(*stage->transform()->GetChild(i)->gameObject()->GetComponent<RoomMoveItem>()));
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) ExpectSameItem(back[i], scene->localRoomDataItems[i]);
    // The file's scale is positive, so a negative x can only come from the saved flip flag.
    EXPECT_LT(stage->transform()->GetChild(0)->localScale().x, 0.f);  // flipped again
}

TEST_F(RoomWorld, AnAdUnlockIsOwnedAndItsRewardCloseCompletesTaskTwo) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    auto cell = Cell(30003);
    ASSERT_TRUE(cell && cell->locked);
    TapCell(30003);
    EXPECT_EQ(ads->rewarded, std::vector<std::string>{"RoomPanelReward"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstRewardID", 0), 30003);
    EXPECT_FALSE(cell->locked);
    EXPECT_FALSE(Shown(cell->AdsIcon()));
    // The unlock is stored as soon as the ad has paid, before the reward window is confirmed.
    EXPECT_EQ(GameData::Instance().GetRoomItem(), std::vector<int>{30003});
    EXPECT_TRUE(Elements().empty());  // the unlock does not place it
    world.Step(2);
    auto* reward = Zelt::PanelController::Instance().Get<RewardPanel>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Des->text(), Zelt::Tools::GetLanguage(10046));
    EXPECT_EQ(reward->show->sprite(), cell->show->sprite());
    // The item is already owned here, but task 2 waits for the reward window to be confirmed.
    // Completing it at the unlock would make this check fail.
    EXPECT_FALSE(GameData::Instance().GetTaskState(2));
    reward->OnOk();
    world.Step(2);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get<RewardPanel>());
    EXPECT_TRUE(GameData::Instance().GetTaskState(2));
    // Task 2's own reward window comes at once; closed, the now unlocked cell places its decoration.
    auto* task = Zelt::PanelController::Instance().Get<TaskRewardPanel>();
    ASSERT_TRUE(task);
    task->Close();
    world.Step(2);
    TapCell(30003);
    EXPECT_EQ(Elements().size(), 1u);

    // An ad that does not pay leaves the cell locked.
    ads->payOut = false;
    TapCell(30008);
    // The list still holds only 30003, so an ad that was shown but did not pay must leave neither
    // the cell nor the stored ownership changed.
    EXPECT_TRUE(Cell(30008)->locked);
    EXPECT_EQ(GameData::Instance().GetRoomItem(), std::vector<int>{30003});
}

TEST_F(RoomWorld, AGoldUnlockCountsThePriceOnlyWhenPaid) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    const int spentBefore = GameData::Instance().SpendGold_Item();
    TapCell(30005);
    auto gold = OpeningsOf(kGoldUnlockPanel);
    ASSERT_EQ(gold.size(), 1u);
    // The request carries the price, the picture and a callback for the payment. The test plays
    // the part of the window: leaving the callback alone means cancelled, and calling it means
    // paid.
    auto ptr = std::any_cast<std::shared_ptr<UnlockDressGoldPtr>>(gold[0].at(0));
    EXPECT_EQ(ptr->GoldNum, 30);
    EXPECT_EQ(ptr->roomShow, Cell(30005)->show->sprite());
    // The window is cancelled: nothing is owned or counted.
    EXPECT_TRUE(Cell(30005)->locked);
    EXPECT_EQ(GameData::Instance().SpendGold_Item(), spentBefore);
    EXPECT_TRUE(GameData::Instance().GetRoomItem().empty());
    // Paid: owned, counted once, shown.
    ptr->callBack();
    // The repeated call checks that one purchase is counted once: the sum must grow by 30, not 60,
    // and the item must be listed a single time.
    ptr->callBack();
    EXPECT_FALSE(Cell(30005)->locked);
    EXPECT_EQ(GameData::Instance().SpendGold_Item(), spentBefore + 30);
    EXPECT_EQ(GameData::Instance().GetRoomItem(), std::vector<int>{30005});
    world.Step(2);
    EXPECT_TRUE(Zelt::PanelController::Instance().Get<RewardPanel>());
}

TEST_F(RoomWorld, TheDefaultBackgroundIsChosenWithoutAnUnlockAndMarkedOnlyWhenOwned) {
    // Each case gives the configured id, the background expected and whether its cell is marked.
    // 20003 is locked behind an ad, so it is used but not marked; 20002 is used and marked; 99999
    // has no row and falls back to 20001 without a mark.
    struct Case {
        const char* configured;
        int bgid;
        bool marked;
    };
    BootGame();
    for (Case c : {Case{"20003", 20003, false}, Case{"20002", 20002, true}, Case{"99999", 20001, false}}) {
        SCOPED_TRACE(c.configured);
        MakerCommonData::Instance().GlobalTable.find("defaultRoomBgImg")->second.param1 = c.configured;
        // Both records are emptied in each round, so the checks for no ad and no gold window speak
        // only for the current default.
        ads->rewarded.clear();
        starttest::openings.clear();
        ASSERT_TRUE(OpenCreate());
        EXPECT_EQ(Panel()->BGID(), c.bgid);
        if (auto cell = Cell(c.bgid)) {
            EXPECT_EQ(Shown(cell->SelectBG()), c.marked);
        }
        EXPECT_TRUE(ads->rewarded.empty());
        EXPECT_TRUE(OpeningsOf(kGoldUnlockPanel).empty());
        EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/Save")));
        // The editor is closed and a frame run before the next round, so that the next opening
        // reads the changed default anew.
        Zelt::PanelController::Instance().Close<RoomPanel>();
        world.Step();
    }
}

TEST_F(RoomWorld, AFailedWriteKeepsTheEditorOpenWithAToastAndAdvancesNothing) {
    BootGame();
    GameData::Instance().RoomSaveDataNum(4);
    TaskData::Instance().checkNewGuideTask();
    TaskData::Instance().TaskType = 1;
    // A plain file takes the place of the save folder, so no scene can be created beneath that
    // path. The temporary stream closes at the end of its statement, before the editor opens.
    fs::remove_all(world.dataDir() + "/RoomSave");
    std::ofstream(world.dataDir() + "/RoomSave") << "not a folder";
    ASSERT_TRUE(OpenCreate());
    TapCell(30001);
    world.Tap(kPanel + "/UI/Save");
    world.Step();
    engine::GameObject* toast = world.Find("CanvasRoot/CanvasTips/Toast(Clone)/Text");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponent<engine::Text>()->text(), Zelt::Tools::GetLanguage(RoomPanel::kSaveFailedTextId));
    // The rest of a save depends on the write: after the failure the editor, its element and the
    // Save button remain, and the counter, the new scene list, the tasks and the hub opening are
    // all as before.
    EXPECT_TRUE(Panel());
    EXPECT_TRUE(Shown(world.Find(kPanel + "/UI/Save")));
    EXPECT_EQ(Elements().size(), 1u);
    GameData& game = GameData::Instance();
    EXPECT_EQ(game.RoomSaveDataNum(), 4);
    EXPECT_TRUE(game.GetNewHomeBG().empty());
    EXPECT_FALSE(game.isCreateBGGirdItem);
    EXPECT_TRUE(QueuedTasks().empty());
    EXPECT_FALSE(game.GetTaskState(1));
    EXPECT_TRUE(OpeningsOf(starttest::kMakerPanel).empty());
    EXPECT_TRUE(world.LogHas("Write:", engine::LogLevel::Warning));

    // Once the folder is back the same opening saves as the first save: scene 5.
    fs::remove(world.dataDir() + "/RoomSave");
    fs::create_directories(world.dataDir() + "/RoomSave");
    // The failed attempt used up no number, so the retry from the same open editor still turns
    // counter 4 into scene 5.
    ASSERT_TRUE(Panel()->Save());
    EXPECT_TRUE(fs::exists(SceneFile(5)));
    EXPECT_EQ(game.RoomSaveDataNum(), 5);
}

TEST_F(RoomWorld, AFailedRewriteOfAnEditedSceneLeavesItsFileAsItWas) {
    BootGame();
    fs::create_directories(world.dataDir() + "/RoomSave");
    auto record = std::make_shared<LocalRoomData>();
    record->SaveID = 3;
    record->BGID = 20002;
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(*record, RoomPanel::kSavePrefix));
    // The raw bytes are kept, not the parsed record, so even a partial rewrite would be noticed.
    std::string before = engine::testing::MonoRecordPeer::Slurp(SceneFile(3));
    ASSERT_TRUE(Open({PanelOpenType::Edit, record}));
    // The added element makes the new content differ from the old, so a rewrite that went through
    // could not pass for an untouched file.
    TapCell(30001);
    // A file-size limit makes the atomic write fail before the rename (each write has a temporary name of its
    // own, so none can be taken in advance).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{}, lim{64, 64};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered to 64 bytes. A process without privileges cannot raise its
    // hard limit again, so lowering that too would keep the old limit from being restored.
    lim.rlim_max = old.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    // A non-fatal check is used while the limit is in force. A fatal one would leave the test at
    // once, skip the two restoring calls and hit later tests with the limit.
    EXPECT_FALSE(Panel()->Save());
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(engine::testing::MonoRecordPeer::Slurp(SceneFile(3)), before);
    EXPECT_TRUE(Panel());
}

TEST_F(RoomWorld, TheListFoldsOutAndBackWithItsMarks) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    auto* list = world.Find(kPanel + "/UI/List")->transform();
    // The two marks are an image on the fold tab and one on its child. The tests look at the
    // enabled state of the images because the tab object itself must stay there to be tapped in
    // both positions.
    auto* open = world.Find(kPanel + "/UI/List/Flex")->GetComponent<engine::Image>();
    auto* closed = world.Find(kPanel + "/UI/List/Flex/Flex2")->GetComponent<engine::Image>();
    EXPECT_NEAR(list->anchoredPosition().x, -370.3f, 1e-3);
    EXPECT_TRUE(open->enabled());
    EXPECT_FALSE(closed->enabled());
    world.Tap(kPanel + "/UI/List/Flex");
    world.StepSeconds(0.25f);
    // After 0.25 seconds the list must still be on its way, which rules out a jump to the end. The
    // further 0.35 seconds bring the total to 0.6, enough for the slide to finish.
    EXPECT_LT(list->anchoredPosition().x, 390.f);
    world.StepSeconds(0.35f);
    EXPECT_NEAR(list->anchoredPosition().x, 390.f, 1e-3);
    EXPECT_FALSE(open->enabled());
    EXPECT_TRUE(closed->enabled());
    world.Tap(kPanel + "/UI/List/Flex");  // the fold tab stays on screen
    world.StepSeconds(0.6f);
    EXPECT_NEAR(list->anchoredPosition().x, -370.3f, 1e-3);
    EXPECT_TRUE(open->enabled());
}

// A save during the tutorial hands over to it and plays no interstitial; once it is finished, a save after a
// change asks for one.
TEST_F(RoomWorld, ASaveTellsTheTutorialAndPlaysAnInterstitialOnlyAfterIt) {
    BootGame();
    GuideEvent* guide = GuideEvent::Instance();
    ASSERT_TRUE(guide);
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        guide->IsFinished = finished;
        // The flag is lowered in each round, so finding it raised afterwards proves that this
        // round's save reported to the tutorial. It is raised in both rounds; only the
        // interstitial depends on the tutorial being finished.
        guide->IsClickBgSave = false;
        ads->inserts.clear();
        ASSERT_TRUE(OpenCreate());
        TapCell(30001);
        ASSERT_TRUE(Panel()->Save());
        world.Step();
        EXPECT_TRUE(guide->IsClickBgSave);
        EXPECT_EQ(ads->inserts, finished ? std::vector<std::string>{"RoomPanelInsert"} : std::vector<std::string>{});
    }
}

TEST_F(RoomWorld, AnElementDroppedOnTheBinGoesAndTheSaveLeavesItOut) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    TapCell(30001);
    TapCell(30002);
    ASSERT_EQ(Elements().size(), 2u);
    engine::Vector2 from = Centre(Elements()[1]->gameObject()->Find("Item"));
    engine::Vector2 bin = Centre(world.Find(kPanel + "/Delete"));
    engine::Input::PushPointerDown(from);
    world.Step();
    // Eight even steps lead from the element to the bin, with i = 4 halfway. The difference is a
    // float and is multiplied before the division, so i / 8 is never cut down to a whole number.
    for (int i = 1; i <= 8; ++i) {
        engine::Input::PushPointerMove({from.x + (bin.x - from.x) * i / 8, from.y + (bin.y - from.y) * i / 8});
        world.Step();
    }
    engine::Input::PushPointerUp(bin);
    // The release is followed by two frames before the count, so the removal has time to take
    // effect.
    world.Step(2);
    ASSERT_EQ(Elements().size(), 1u);
    ASSERT_TRUE(Panel()->Save());
    auto scene = ReadScene(1);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->localRoomDataItems.size(), 1u);
    EXPECT_EQ(scene->localRoomDataItems[0].ID, 30001);
}

// The word tab's colour button opens the editor placed in the scene editor on the selected sticker; its
// colour reaches the sticker only with Yes and is what the save writes.
TEST_F(RoomWorld, TheColourButtonRecoloursTheSelectedWordAndTheSaveKeepsIt) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    const std::string editor = kPanel + "/ColorEditor";
    auto* panel = world.Find(editor)->GetComponent<CustomColorPanel>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(Shown(world.Find(kPanel + "/UI/List/Color")));
    TapCell(50001);
    ASSERT_TRUE(Shown(world.Find(kPanel + "/UI/List/Color"))) << "shown on the word tab";
    RoomMoveItem* word = Elements().at(0);
    // The starting colour is remembered to show later that the preview alone changes with a
    // swatch, and that Yes really brings a different colour.
    const std::string drawn = word->ColorString();
    ASSERT_TRUE(world.Tap(kPanel + "/UI/List/Color"));
    world.Step();
    ASSERT_TRUE(panel->shown());
    EXPECT_EQ(panel->mode, ColorType::Word);
    EXPECT_EQ(panel->wordPreviewImage->sprite(), word->image->sprite());
    EXPECT_EQ(ToRgba8(panel->wordPreviewImage->color()), drawn);
    // A swatch: the preview follows, the sticker waits for Yes.
    ASSERT_FALSE(panel->swatches().empty());
    world.TapAt(Centre(panel->swatches()[2].get()));
    world.Step();
    engine::Color swatch;
    // Swatches and their colour rows are matched by index, so entry 2 of the table is the colour
    // of the swatch just tapped. Alpha is set to full because the preview is expected to be
    // opaque.
    ASSERT_TRUE(ParseHtmlColor(SwatchRows()[2].second, swatch));
    swatch.a = 1;
    EXPECT_EQ(ToRgba8(panel->wordPreviewImage->color()), ToRgba8(swatch));
    EXPECT_EQ(word->ColorString(), drawn);
    ASSERT_TRUE(world.Tap(editor + "/BG/YesButton"));
    world.Step();
    EXPECT_FALSE(panel->shown());
    const std::string chosen = word->ColorString();
    EXPECT_EQ(chosen, ToRgba8(panel->workingColor));
    // Without this check the test would also pass if the swatch happened to have the word's first
    // colour and Yes did nothing.
    EXPECT_NE(chosen, drawn);

    ASSERT_TRUE(Panel()->Save());
    auto scene = ReadScene(1);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->localRoomDataItems.size(), 1u);
    EXPECT_EQ(scene->localRoomDataItems[0].ColorString, std::optional<std::string>(chosen));
    // The rebuild on a stage shows the same colour.
    engine::GameObject* stage = engine::GameObject::Create("Stage", world.Find("CanvasRoot/Canvas"));
    LocalDataManager::Instance().CreateRoomInstance(*scene, stage);
    world.Step();
    EXPECT_EQ(stage->transform()->GetChild(0)->gameObject()->GetComponent<RoomMoveItem>()->ColorString(), chosen);
}
