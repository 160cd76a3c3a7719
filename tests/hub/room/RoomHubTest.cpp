// The scene editor and the role name editor between the real hub screens: the hub's scene tab opens the
// editor, a save comes back to the hub's scene grid with the new card first and its scene on the stage, a
// language switch asks a changed scene to leave, and a role card's note renames the role in its file.
#include <gtest/gtest.h>

#include "character/EditPanel.h"
#include "character/dress/DressPanel.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/feedback/InterfaceComponents.h"
#include "framework/windows/AskPanel.h"
#include "hub/HubSamples.h"
#include "hub/MakerBGGridItem.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/MakerRoleGridItem.h"
#include "screens/AppScreens.h"
#include "state/TaskData.h"
#include "tests/hub/room/RoomWorld.h"

using namespace roomtest;

namespace {

const std::string kHub = "CanvasRoot/Canvas/MakerPanel(Clone)";
const std::string kEdit = "CanvasRoot/Canvas/EditPanel(Clone)";

class RoomAndHub : public RoomWorld {
protected:
    RoomAndHub() { RegisterAppScreens(); }
    // Boots to the title and presses Start; the hub is built behind the loading window.
    MakerPanel* StartToHub() {
        BootGame(true);
        EXPECT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
        world.StepSeconds(1.5f);
        return Hub();
    }
    static MakerPanel* Hub() { return Zelt::PanelController::Instance().Get<MakerPanel>(); }
    // The hub's scene tab, then its add button: the hub closes and the editor opens for a new scene.
    RoomPanel* CreateFromHub() {
        EXPECT_TRUE(world.Tap(kHub + "/UI/FuncBtns/BGButton"));
        world.Step();
        EXPECT_TRUE(world.Tap(kHub + "/UI/Vertical/BgVerticalGroup/Viewport/Content/Add"));
        world.StepSeconds(1.5f);
        return Panel();
    }
    static std::vector<RoomMoveItem*> Stage() {
        std::vector<RoomMoveItem*> out;
        if (engine::GameObject* layer = MakerPanel::RoleContent.get())
            for (auto* c : layer->children())
                if (auto* e = c->GetComponent<RoomMoveItem>(); e && c->activeSelf() && !c->IsDestroyPending()) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(RoomAndHub, ASceneSavedFromTheHubComesBackAsTheFirstSelectedCardOnTheStage) {
    ASSERT_TRUE(StartToHub());
    GameData::Instance().RoomSaveDataNum(4);
    RoomPanel* editor = CreateFromHub();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(Hub()) << "the editor replaces the hub";
    TapCell(30001);
    ASSERT_EQ(Elements().size(), 1u);
    ASSERT_TRUE(world.Tap(kPanel + "/UI/Save"));
    world.StepSeconds(1.5f);

    EXPECT_FALSE(Panel());
    MakerPanel* hub = Hub();
    ASSERT_TRUE(hub) << "the save returns to the hub";
    EXPECT_TRUE(RoomWorld::Shown(world.Find(kHub + "/UI/Vertical/BgVerticalGroup"))) << "on its scene tab";
    EXPECT_EQ(hub->BgVerticalGroup->alpha(), 1.f);
    ASSERT_FALSE(hub->sceneCards.empty());
    auto& card = hub->sceneCards.front();
    ASSERT_TRUE(card->localRoomData);
    EXPECT_EQ(card->localRoomData->SaveID, 5);
    EXPECT_EQ(MakerData::Instance().currentSelectBGGrid.get(), card.get()) << "the new card is selected";
    auto stage = Stage();
    ASSERT_EQ(stage.size(), 1u) << "its scene stands on the stage";
    EXPECT_EQ(stage[0]->moveType, RoomMoveType::Decorate);
    EXPECT_EQ(stage[0]->SaveDataID, 30001);
    EXPECT_TRUE(GameData::Instance().GetTaskState(1));
}

TEST_F(RoomAndHub, ALanguageSwitchAsksAChangedSceneToLeaveAndTheHubOpensOnce) {
    ASSERT_TRUE(StartToHub());
    ASSERT_TRUE(CreateFromHub());
    TapCell(30001);
    ASSERT_TRUE(world.Tap(kPanel + "/UI/List/SetButton"));
    world.Step(2);
    auto* settings = Zelt::PanelController::Instance().Get("SetPanel");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(world.Tap(settings->panelObject()->Path() + "/BG/Bg2/tc"));
    world.Step(2);
    // The player is asked about the changed scene; the editor is still there and no hub over it.
    auto* ask = Zelt::PanelController::Instance().Get<Zelt::AskPanel>();
    ASSERT_TRUE(ask);
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(Hub());
    ask->callback(true);  // save it
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(ReadScene(1)) << "the scene was saved before leaving";
    ASSERT_TRUE(Hub());
    EXPECT_EQ(Zelt::PanelController::Instance().Get("Zelt.AskPanel"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 41);

    // An unchanged scene leaves at once.
    Zelt::PanelController::Instance().Close("MakerPanel");
    world.Step();
    ASSERT_TRUE(Open({PanelOpenType::Create}));
    ASSERT_TRUE(Panel()->RequestLeave([] {}));
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(Zelt::PanelController::Instance().Get<Zelt::AskPanel>());
    EXPECT_TRUE(Hub());
}

TEST_F(RoomAndHub, ARoleCardsNoteRenamesTheRoleInItsFileAndOnTheCard) {
    hubsamples::WriteSampleSaves(1, 0, 0);
    MakerPanel* hub = StartToHub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->roleCards.size(), 1u);
    auto card = hub->roleCards[0];
    const std::string oldName = card->nameText->text();
    const int number = card->role->SaveID;
    ASSERT_TRUE(world.Tap(kHub + "/UI/Vertical/RoleVerticalGroup/Viewport/Content/MakerRoleGridItem(Clone)/Note"));
    world.Step(2);
    auto* editor = Zelt::PanelController::Instance().Get<EditPanel>();
    ASSERT_TRUE(editor) << "the note opens the name editor";
    EXPECT_EQ(editor->nameText->text(), oldName);
    EXPECT_TRUE(editor->role) << "with the role beside the fields";
    world.Tap(kEdit + "/BG/EditBG/Name");
    for (std::size_t i = editor->nameText->text().size(); i > 0; --i) engine::Input::PushKey(engine::Key::Backspace);
    world.Step();
    engine::Input::PushText("小美");
    world.Step();
    ASSERT_TRUE(world.Tap(kEdit + "/BG/CloseButton"));
    world.Step(2);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get<EditPanel>());
    EXPECT_EQ(card->nameText->text(), "小美");
    auto back = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave" + std::to_string(number) + ".data");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NickName, std::optional<std::string>("小美"));
    EXPECT_EQ(back->Des, card->role->Des);
    // The next hub reads the new name from the file.
    Zelt::PanelController::Instance().Close("MakerPanel");
    world.Step();
    Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
    world.StepSeconds(1.5f);
    ASSERT_TRUE(Hub());
    ASSERT_EQ(Hub()->roleCards.size(), 1u);
    EXPECT_EQ(Hub()->roleCards[0]->nameText->text(), "小美");
}
