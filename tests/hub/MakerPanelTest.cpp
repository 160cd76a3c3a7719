// The home hub through the real game: the start scene booted as the app boots it, the title's Start, the
// hub built from saved files in the test's data folder, and every gesture through the frame loop.
#include <filesystem>
#include <fstream>

#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "character/SpineItem.h"
#include "character/dress/DressPanel.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "hub/HubSamples.h"
#include "hub/MakerBGGridItem.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/MakerRoleGridItem.h"
#include "hub/RoomMoveItem.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartWorld.h"
#include "support/Golden.h"
#include "tutorial/guide/GuideEvent.h"
#include "support/MonoRecordPeer.h"

namespace {

namespace fs = std::filesystem;
using starttest::OpenCount;
using Peer = engine::testing::MonoRecordPeer;

// The tests boot the start scene through HubGame, reach the hub by the Start button or by opening
// it by name, then act through taps, direct calls or broadcast events and step frames before
// checking. State passes from one hub to the next through files: a closing hub writes its stage
// and the next is built from what was saved, so several tests close and reopen it. Sample saves
// are written before the hub is built, because its cards and stage come from them. The last test
// compares a rendered frame with a stored picture.
inline constexpr char kSignPanel[] = "SignPanel";
inline constexpr char kDressPanel[] = "DressPanel";

const std::string kHub = "CanvasRoot/Canvas/MakerPanel(Clone)";

// The lookup helpers search the live scene on each call. Ask them again after a reopen, since
// pointers taken earlier belong to the closed hub.
class HubGame : public starttest::StartWorld {
protected:
    HubGame() {
        RegisterCharacterPanels();
        RegisterHubComponents();
        RegisterSavedRecordClasses();
    }
    // Boots to the title and presses Start; the hub is built behind the loading window.
    MakerPanel* StartToHub() {
        Boot();
        EXPECT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
        // The hub does not exist yet right after the tap; these 1.5 s let the loading window do
        // its work, so the result is null only if the hub failed to open.
        world.StepSeconds(1.5f);
        return Hub();
    }
    MakerPanel* Hub() const { return Zelt::PanelController::Instance().Get<MakerPanel>(); }
    // Closing writes the stage, and the frame in between lets the close finish before a new hub is
    // built from the files. The tab goes in as the open argument: 0 for roles, 1 for scenes.
    MakerPanel* Reopen(int tab = 0) {
        Zelt::PanelController::Instance().Close("MakerPanel");
        world.Step();
        Zelt::PanelController::Instance().OpenByName("MakerPanel", {tab});
        world.StepSeconds(1.5f);
        return Hub();
    }
    engine::GameObject* At(const std::string& path) const { return world.Find(kHub + "/" + path); }
    bool Shown(const std::string& path) const {
        auto* g = At(path);
        return g && g->activeInHierarchy();
    }
    // Elements come in child order, which is also drawing order, so back() is the topmost one.
    // Inactive children and those waiting to be destroyed are left out, so a deleted element stops
    // counting at once. RoleContent is set only once a hub has been opened.
    std::vector<RoomMoveItem*> Stage() const {
        std::vector<RoomMoveItem*> out;
        for (auto* c : MakerPanel::RoleContent->children())
            if (auto* e = c->GetComponent<RoomMoveItem>(); e && c->activeSelf() && !c->IsDestroyPending()) out.push_back(e);
        return out;
    }
    std::vector<RoomMoveItem*> Roles() const {
        std::vector<RoomMoveItem*> out;
        for (auto* e : Stage())
            if (e->moveType == RoomMoveType::Role) out.push_back(e);
        return out;
    }
    std::string Data(const std::string& rel) const { return world.dataDir() + rel; }
    // The finished state is kept in three places: the save file, the GuideNextID preference, where
    // 0 leaves no step to gate the buttons, and the live registry. The registry may not exist yet
    // when this runs before the boot, hence the null check.
    static void FinishTutorial() {
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        if (GuideEvent* registry = GuideEvent::Instance()) registry->IsFinished = true;
    }
};

TEST_F(HubGame, StartOpensTheHubBehindTheLoadingWindow) {
    tutorial = Tutorial::Fresh;  // a new player: no sign-in offer before the tutorial ends
    Boot();
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
    // The window may sit on either canvas or be known only to the panel controller, so any of the
    // three counts.
    EXPECT_TRUE(world.Find("CanvasRoot/CanvasTips/LoadingPanel(Clone)") ||
                world.Find("CanvasRoot/CanvasWindows/LoadingPanel(Clone)") ||
                Zelt::PanelController::Instance().Get("Zelt.LoadingPanel"))
        << "the loading window comes first";
    EXPECT_FALSE(Hub());
    world.StepSeconds(1.5f);
    ASSERT_TRUE(Hub());
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("StartPanel"));
    EXPECT_EQ(Zelt::PanelController::Instance().MainPanelName, "MakerPanel");
    EXPECT_EQ(At("UI/FuncBtns/RoleButton/Text")->GetComponent<engine::Text>()->text(), "Roles");
    EXPECT_EQ(At("UI/Gold/Text")->GetComponent<engine::Text>()->text(), std::to_string(GameData::Instance().Gold()));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(HubGame, TabOneShowsScenesAndAFoldAndUnfoldShowsRolesAgain) {
    Boot();
    Zelt::PanelController::Instance().OpenByName("MakerPanel", {1});
    world.StepSeconds(1.5f);
    MakerPanel* hub = Hub();
    ASSERT_TRUE(hub);
    EXPECT_GT(hub->BgVerticalGroup->alpha(), 0.5f);
    EXPECT_LT(hub->RoleVerticalGroup->alpha(), 0.5f);
    EXPECT_TRUE(hub->BGSelect->enabled());
    EXPECT_FALSE(hub->RoleSelect->enabled());
    // This tap leaves close false with the list at kListOutX, and the next one leaves it true with
    // the list at kListInX. The 0.4 s after each lets the slide end; a check made sooner would see
    // a position in between.
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/Flex"));
    world.StepSeconds(0.4f);
    EXPECT_FALSE(hub->close);
    EXPECT_NEAR(hub->List->anchoredPosition().x, MakerPanel::kListOutX, 1);
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/Flex"));
    world.StepSeconds(0.4f);
    EXPECT_TRUE(hub->close);
    EXPECT_NEAR(hub->List->anchoredPosition().x, MakerPanel::kListInX, 1);
    EXPECT_GT(hub->RoleVerticalGroup->alpha(), 0.5f) << "the chosen tab was still roles";
    EXPECT_TRUE(hub->RoleSelect->enabled());
}

TEST_F(HubGame, TheNextTutorialStepGatesTheCapsuleAndFriendButtons) {
    struct Case {
        int next;  // -1: the preference is absent: a new player, whose tutorial opens at step 1 and hides both
        bool capsule, friends;
    } cases[] = {{-1, false, false}, {12, false, false}, {13, true, false}, {18, true, true}, {12, false, false},
                 {0, true, true}};
    ASSERT_TRUE(StartToHub());
    // The order matters because the same hub is shown again for each case. The second 12 comes
    // after 18, so both buttons have to be hidden again after being visible, and the final 0 has
    // to bring both back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        if (c.next == -1) Zelt::VessaData::Instance().Delete("GuideNextID");
        else Zelt::VessaData::Instance().SetInt("GuideNextID", c.next);
        Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});  // shown again, not rebuilt
        world.Step(2);
        EXPECT_EQ(Shown("UI/CapsuleButton"), c.capsule);
        EXPECT_EQ(Shown("UI/FriendButton"), c.friends);
    }
}

TEST_F(HubGame, TheRedPointPopsOnceAndShakesEveryTwoAndAHalfSeconds) {
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->redPointPops(), 1) << "a new player's tasks are open when the hub shows";
    // Clearing the point and waiting 3 s puts an end to the pop and shake of the opening, so the
    // timing below starts from a known state.
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskRedPoint, false);
    world.StepSeconds(3.0f);
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskRedPoint, true);
    world.Step();
    // The point is already shown, so this repeat must not pop: the count goes from 1 to 2, not to
    // 3.
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskRedPoint, true);
    world.StepSeconds(0.35f);
    EXPECT_EQ(hub->redPointPops(), 2);
    EXPECT_TRUE(Shown("UI/FuncBtns/TaskButton/RedPoint"));
    EXPECT_FALSE(Shown("UI/FuncBtns/TaskButton/finish"));
    // Counted from the second broadcast of true, the three checks fall at about 2.55 s, 3.35 s and
    // 5.35 s: inside the first shake, in the pause after it and inside the second shake.
    world.StepSeconds(2.2f);
    EXPECT_TRUE(hub->pointTw.IsActive()) << "the shake runs 2 s after the pop";
    world.StepSeconds(0.8f);
    EXPECT_FALSE(hub->pointTw.IsActive());
    world.StepSeconds(2.0f);
    EXPECT_TRUE(hub->pointTw.IsActive()) << "and again 2.6 s later";
    // No frame is stepped before the two checks, so the listener has to swap the marks during the
    // broadcast itself.
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskRedPoint, false);
    EXPECT_FALSE(Shown("UI/FuncBtns/TaskButton/RedPoint"));
    EXPECT_TRUE(Shown("UI/FuncBtns/TaskButton/finish"));
}

TEST_F(HubGame, TheShowQueueRunsOneEntryPerTrigger) {
    Probe<starttest::kTaskRewardPanel>();
    Probe<kSignPanel>();
    // This comes before the hub is shown, because a show with the tutorial unfinished runs nothing
    // from the queue.
    FinishTutorial();
    GameData::Instance().SetTaskState(0, true, false, nullptr);
    GameData::Instance().SetTaskState(1, true, false, nullptr);
    // The two finished tasks are queued before any hub exists. The show appends the sign-in,
    // making three entries, and runs one; the next two broadcasts run the second reward and then
    // the sign-in.
    ASSERT_EQ(GameData::Instance().makerPanelShowActions.size(), 2u);
    StartToHub();  // the show queues the sign-in of the new day and runs the first entry
    world.Step(2);
    EXPECT_EQ(OpenCount(starttest::kTaskRewardPanel), 1);
    Zelt::PanelController::Instance().Close(starttest::kTaskRewardPanel);
    Zelt::EventCenter::Broadcast(EventType::UpdateMakerPanelShow);
    world.Step(2);
    EXPECT_EQ(OpenCount(starttest::kTaskRewardPanel), 2);
    EXPECT_EQ(OpenCount(kSignPanel), 0);
    Zelt::EventCenter::Broadcast(EventType::UpdateMakerPanelShow);
    world.Step(2);
    EXPECT_EQ(OpenCount(kSignPanel), 1);
    // The queue is empty by now, so a further trigger must open nothing and both counts stay as
    // they were.
    Zelt::EventCenter::Broadcast(EventType::UpdateMakerPanelShow);
    world.Step(2);
    EXPECT_EQ(OpenCount(kSignPanel), 1);
    EXPECT_EQ(OpenCount(starttest::kTaskRewardPanel), 2);
}

TEST_F(HubGame, WithTheTutorialUnfinishedAShowRunsNothingUntilGuideOver) {
    tutorial = Tutorial::Fresh;
    Probe<starttest::kTaskRewardPanel>();
    Probe<kSignPanel>();
    GameData::Instance().SetTaskState(0, true, false, nullptr);
    StartToHub();
    world.Step(2);
    EXPECT_EQ(OpenCount(starttest::kTaskRewardPanel), 0);
    // Exactly one entry means that the reward was kept for later and that no sign-in was queued
    // beside it.
    EXPECT_EQ(GameData::Instance().makerPanelShowActions.size(), 1u);
    // The state is changed before the broadcast, so that listeners of GuideOver already find the
    // tutorial finished.
    FinishTutorial();
    Zelt::EventCenter::Broadcast(EventType::GuideOver);
    world.Step(2);
    EXPECT_EQ(OpenCount(starttest::kTaskRewardPanel), 1);
}

TEST_F(HubGame, APlacedFlippedScaledRoleComesBackAsItWasLeft) {
    // The arguments count the saved roles, the saved scenes and the roles already standing on the
    // stage. Here that gives one card and an empty stage, so the role has to be placed by a tap.
    hubsamples::WriteSampleSaves(1, 0, 0);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->roleCards.size(), 1u);
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/RoleVerticalGroup/Viewport/Content/MakerRoleGridItem(Clone)/RoleBG/mask/RoleButton"));
    ASSERT_EQ(Roles().size(), 1u);
    RoomMoveItem* role = Roles()[0];
    role->transform()->SetLocalScale({0.9f, 0.9f, 1});
    role->Turn();
    role->transform()->SetAnchoredPosition({-310, 120});
    role->RotateValue(45);
    role->PoseID = 530002;
    role->FaceID = 520003;
    world.Step();
    // The stage file is written by the close, so the record can be read only after this.
    Zelt::PanelController::Instance().Close("MakerPanel");
    world.Step();

    auto saved = Zelt::LocalDataManager::Instance().ReadData<LocalMakerRoleData>("/MakerSave0.data");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->makerRoleItems.size(), 1u);
    const LocalRoomDataItem& item = saved->makerRoleItems[0];
    EXPECT_FLOAT_EQ(item.scale, 0.9f);
    EXPECT_TRUE(item.isTurn);
    EXPECT_FLOAT_EQ(item.posX, -310);
    EXPECT_FLOAT_EQ(item.posY, 120);
    EXPECT_EQ(item.PoseID, 530002);
    EXPECT_EQ(item.FaceID, 520003);
    // The cross-check needs the external peer and is skipped where it is not installed; the rest
    // of the test runs either way. The peer gets a copy in its own folder, which leaves the game's
    // file untouched for the reopen below.
    if (Peer::Installed() && Peer::Prepare("hub-stage")) {
        fs::path dir = Peer::dir() / "stage";
        fs::create_directories(dir);
        fs::copy_file(Data("/MakerSave0.data"), dir / "stage.bin", fs::copy_options::overwrite_existing);
        ASSERT_EQ(Peer::Run("dump " + dir.string() + " " + (dir / "out.txt").string()), 0);
        std::string dump = Peer::Slurp(dir / "out.txt");
        // The peer prints floats as their bits: 0.9f is 3F666666.
        EXPECT_NE(dump.find("scale=3F666666"), std::string::npos) << dump;
        EXPECT_NE(dump.find("isTurn=True"), std::string::npos) << dump;
        EXPECT_EQ(dump.find("error"), std::string::npos) << dump;
        Peer::Cleanup();
    }

    Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
    world.StepSeconds(1.5f);
    ASSERT_EQ(Roles().size(), 1u);
    RoomMoveItem* back = Roles()[0];
    // The file holds the scale as a positive 0.9 with isTurn beside it, and loading turns the pair
    // back into a mirrored x: the local scale is -0.9 across and 0.9 down.
    EXPECT_FLOAT_EQ(back->transform()->localScale().x, -0.9f);
    EXPECT_FLOAT_EQ(back->transform()->localScale().y, 0.9f);
    EXPECT_FLOAT_EQ(back->transform()->anchoredPosition().x, -310);
    EXPECT_FLOAT_EQ(back->transform()->anchoredPosition().y, 120);
    EXPECT_FLOAT_EQ(back->RotateValue(), 45);
    EXPECT_EQ(back->PoseID, 530002);
    EXPECT_EQ(back->FaceID, 520003);
    auto& dict = MakerData::Instance().MakerSceneRoleDict;
    // This must be a fatal check, because the lines below follow the entry of this key;
    // PoseSceneID ties the stage element to its skeleton.
    ASSERT_EQ(dict.count(back->PoseSceneID), 1u);
    auto track = dict[back->PoseSceneID]->_SkeletonGraphic->animationState()->GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animation().name, MakerCommonData::Instance().PoseTable.find(530002)->second.poseName);
    EXPECT_EQ(dict[back->PoseSceneID]->SaveData.count(520003), 1u);
}

TEST_F(HubGame, PositionsRoundTripThroughTheStageFile) {
    hubsamples::WriteSampleSaves(1, 0, 0);
    StartToHub();
    // The places cover the origin, negative values and fractions. The .5 and .25 are exact in
    // binary, so a float loses nothing on the way through the file.
    const engine::Vector2 places[] = {{0, 0}, {-700, -400}, {650.5f, 380.25f}, {123, -45}};
    MakerRoleGridItem* card = Hub()->roleCards[0].get();
    for (auto p : places) {
        RoomMoveItem* e = card->PlaceOnStage();
        e->transform()->SetAnchoredPosition(p);
    }
    world.Step();
    MakerPanel* hub = Reopen();
    ASSERT_TRUE(hub);
    auto roles = Roles();
    ASSERT_EQ(roles.size(), 4u);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        EXPECT_FLOAT_EQ(roles[i]->transform()->anchoredPosition().x, places[i].x) << i;
        EXPECT_FLOAT_EQ(roles[i]->transform()->anchoredPosition().y, places[i].y) << i;
        // Four copies of the same saved role get the keys 0, 1, 2 and 3 in the order of placing. A
        // shared key would make the copies share one entry of the scene's role dictionary.
        EXPECT_EQ(roles[i]->PoseSceneID, int(i)) << "each copy has its own key";
    }
}

TEST_F(HubGame, TappingTheOtherSceneWritesTheShownOneFirstAndKeepsRolesOnTop) {
    hubsamples::WriteSampleSaves(1, 2, 1);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->sceneCards.size(), 2u);
    EXPECT_EQ(MakerData::Instance().currentSelectBGGrid, hub->sceneCards[0]);
    // Cards run from newest to oldest: card 0 is save 1 with background 20002, and card 1 is save
    // 0 with background 20001.
    EXPECT_EQ(hub->sceneCards[0]->localRoomData->SaveID, 1) << "the newest scene is selected";
    EXPECT_EQ(MakerPanel::BG->sprite()->name, "20002");
    for (auto& card : hub->sceneCards) {
        EXPECT_TRUE(card->miniatureShown()) << "every miniature is drawn within the first frames";
        EXPECT_EQ(card->BG->gameObject()->childCount(), 3);
    }
    auto stage = Stage();
    // Three elements of the selected scene plus the one placed role make four.
    ASSERT_EQ(stage.size(), 4u);
    EXPECT_EQ(stage.back()->moveType, RoomMoveType::Role);
    // The move exists only on the stage until something saves it. It shows later whether switching
    // scenes wrote the old scene before clearing it.
    stage[0]->transform()->SetAnchoredPosition({111, -222});

    // Tapping the selected card again neither rebuilds nor saves.
    auto before = fs::last_write_time(Data("/RoomSave/RoomSave1.data"));
    hub->sceneCards[0]->OnSelect();
    EXPECT_EQ(fs::last_write_time(Data("/RoomSave/RoomSave1.data")), before);

    // The scene list has to be the visible tab before one of its cards can be tapped.
    Hub()->OnSceneButton();
    world.StepSeconds(0.4f);
    // The cards share one name, so [1] picks the second, which is the older scene.
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/BgVerticalGroup/Viewport/Content/MakerBGGridItem(Clone)[1]"));
    world.Step();
    auto first = Zelt::LocalDataManager::Instance().ReadData<LocalRoomData>("/RoomSave/RoomSave1.data");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->localRoomDataItems.size(), 3u);
    EXPECT_FLOAT_EQ(first->localRoomDataItems[0].posX, 111);
    EXPECT_FLOAT_EQ(first->localRoomDataItems[0].posY, -222);
    EXPECT_EQ(MakerData::Instance().currentSelectBGGrid, hub->sceneCards[1]);
    EXPECT_EQ(MakerPanel::BG->sprite()->name, "20001");
    stage = Stage();
    ASSERT_EQ(stage.size(), 4u);
    EXPECT_EQ(stage.back()->moveType, RoomMoveType::Role) << "the role stays above the new scene";
    EXPECT_EQ(Roles().size(), 1u);
}

TEST_F(HubGame, DeletingACardAsksAndYesRemovesTheFileButNotTheStage) {
    hubsamples::WriteSampleSaves(2, 1, 0);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    // The handle is copied, not referenced, so the card object outlives its removal from the hub's
    // list and its transform can still be checked for null after the deletion.
    auto scene = hub->sceneCards[0];
    auto role = hub->roleCards[0];
    role->PlaceOnStage();
    world.Step();
    std::size_t onStage = Stage().size();

    scene->Delete();
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Zelt::PanelController::Instance().Get("Zelt.AskPanel"));
    // The answer is passed straight to the card instead of being tapped in the window, so both
    // outcomes can be tried on the same card.
    scene->OnDeleteConfirmed(false);
    world.Step();
    EXPECT_TRUE(fs::exists(Data("/RoomSave/RoomSave0.data")));
    EXPECT_EQ(MakerData::Instance().currentSelectBGGrid, scene) << "no keeps the card selected";
    EXPECT_TRUE(scene->transform.get());

    scene->Delete();
    world.StepSeconds(0.5f);
    scene->OnDeleteConfirmed(true);
    role->Delete();
    world.StepSeconds(0.5f);
    role->OnDeleteConfirmed(true);
    world.Step();
    EXPECT_FALSE(fs::exists(Data("/RoomSave/RoomSave0.data")));
    // With two saved roles the first card is the newest, save 1, so this is the file that must be
    // gone.
    EXPECT_FALSE(fs::exists(Data("/BodySave/BodySave1.data")));
    EXPECT_FALSE(scene->transform.get());
    EXPECT_FALSE(MakerData::Instance().currentSelectBGGrid);
    EXPECT_EQ(Stage().size(), onStage) << "placed elements and roles stay";
}

TEST_F(HubGame, EditClosesTheHubAndOpensTheWardrobeOnTheRole) {
    hubsamples::WriteSampleSaves(2, 0, 0);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    hub->roleCards[0]->PlaceOnStage();
    // Both role cards match this path; without an index the tap goes to the first, which is the
    // role placed above.
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/RoleVerticalGroup/Viewport/Content/MakerRoleGridItem(Clone)/RoleBG/mask/Edit"));
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Hub());
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("DressPanel"));
    auto stage = Zelt::LocalDataManager::Instance().ReadData<LocalMakerRoleData>("/MakerSave0.data");
    ASSERT_TRUE(stage) << "the closing hub wrote its stage";
    ASSERT_EQ(stage->makerRoleItems.size(), 1u);
    EXPECT_EQ(stage->makerRoleItems[0].SaveID, 1) << "the newest role's card comes first";
}

TEST_F(HubGame, AnEmptiedStageIsWrittenSoRemovedThingsStayRemoved) {
    hubsamples::WriteSampleSaves(2, 1, 2);
    StartToHub();
    ASSERT_EQ(Stage().size(), 5u);
    // Stage() returns a vector of its own, so deleting elements does not disturb the list being
    // walked.
    for (RoomMoveItem* e : Stage()) e->Delete();
    world.Step();
    MakerPanel* hub = Reopen();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(Stage().empty());
    auto scene = Zelt::LocalDataManager::Instance().ReadData<LocalRoomData>("/RoomSave/RoomSave0.data");
    ASSERT_TRUE(scene);
    // The file must still exist but hold an empty list. Had the hub skipped writing an empty
    // stage, the three old elements would return on the next open.
    EXPECT_TRUE(scene->localRoomDataItems.empty());
}

TEST_F(HubGame, ATouchedRoleIsRecordedOnceHoweverOftenItIsTapped) {
    hubsamples::WriteSampleSaves(1, 0, 0);
    // Role 0 is marked as new before the hub is built, so both its card and the role tab start
    // with a badge.
    GameData::Instance().SetNewHomeRole(0);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->roleCards[0]->badgeShown());
    EXPECT_TRUE(hub->mRoleButtonNew->enabled());
    for (int i = 0; i < 3; ++i) hub->roleCards[0]->PlaceOnStage();
    world.Step();
    EXPECT_EQ(Roles().size(), 3u);
    EXPECT_FALSE(hub->roleCards[0]->badgeShown());
    EXPECT_FALSE(hub->mRoleButtonNew->enabled());
    // Three placements put three copies on the stage but leave a single 0 in the touched list, not
    // {0, 0, 0}.
    EXPECT_EQ(GameData::Instance().GetNewHomeTouchedRole(), std::vector<int>{0});
}

TEST_F(HubGame, AReopenedHubListensOnceAndTheOldOneNoLonger) {
    tutorial = Tutorial::Fresh;  // no sign-in offer while the tutorial runs
    StartToHub();
    // The counts are taken while the first hub is open. A hub that failed to unsubscribe on
    // closing would make the later count higher, and one that failed to subscribe on opening would
    // make it lower.
    std::size_t gold = Zelt::EventCenter::ListenerCount(EventType::OnGoldChange);
    std::size_t home = Zelt::EventCenter::ListenerCount(Zelt::FrameEventType::OnAppHome);
    MakerPanel* hub = Reopen();
    ASSERT_TRUE(hub);
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::OnGoldChange), gold);
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(Zelt::FrameEventType::OnAppHome), home);
    // The label is read without stepping a frame, so the new hub has to update it while the gold
    // is being set.
    GameData::Instance().Gold(4321);
    EXPECT_EQ(hub->Gold->text(), "4321");
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(HubGame, TheHubWithTwoPlacedRolesOnASceneLooksLikeTheGame) {
    hubsamples::WriteSampleSaves(3, 2, 2);
    StartToHub();
    engine::Renderer renderer(world.engine());
    // The extra second lets opening animations settle, so that the compared frame does not depend
    // on how far they had run.
    world.StepSeconds(1.0f);
    auto picture = renderer.RenderScene(960, 540);
    // The picture is dereferenced on the next line, so a failed render has to end the test here.
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, fs::path(DRESSUP_FIXTURES) / "hub" / "hub_two_roles.png", "hub_two_roles.png");
}

}  // namespace
