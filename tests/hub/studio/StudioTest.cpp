// The studio through the real game: the start scene booted as the app boots it, the hub built from sample
// saves in the test's data folder, the studio opened on top of it, and every press through the frame loop.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "character/dress/DressPanel.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/HubSamples.h"
#include "hub/MakerBGGridItem.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "hub/studio/CGItem.h"
#include "hub/studio/SlideItem.h"
#include "hub/studio/SlidePanel.h"
#include "hub/studio/SweetHeartBaby.h"
#include "state/ConstClass.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartWorld.h"
#include "support/Golden.h"
#include "tutorial/guide/GuideEvent.h"

namespace {

namespace fs = std::filesystem;
// Root of the paths given to world.Find and world.Tap. Panels built from prefabs carry the
// "(Clone)" suffix, so it is part of the name that has to match.
const std::string kStudio = "CanvasRoot/Canvas/SlidePanel(Clone)";
// A named array rather than a literal, because Probe takes the name as a template argument and C++
// does not accept a string literal there.
inline constexpr char kSignPanel[] = "SignPanel";

// Shared fixture: ToHub comes first, then Open, then the slot and row helpers, then CloseStudio.
// Slot and Row dereference Panel() without a check, so they may only be called while the studio is
// open.
class Studio : public starttest::StartWorld {
protected:
    // Registration, the probe and the saved tutorial flag are all set up before any test calls
    // Boot, so the booted game already finds them in place.
    Studio() {
        RegisterCharacterPanels();
        RegisterHubComponents();
        RegisterSavedRecordClasses();
        Probe<kSignPanel>();
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        // The pictures path lies inside the test's own data folder, so the files that Pictures()
        // counts are those exported by the running test. The folder itself is not created here.
        pictures = world.dataDir() + "/pictures";
        engine::Paths::SetPicturesPath(pictures);
    }

    // Boots to the hub over `roles` sample roles (the first `placed` of them on the stage) and `scenes`
    // sample scenes.
    MakerPanel* ToHub(int roles = 3, int scenes = 2, int placed = 2) {
        // The saves have to be on disk before Boot, since the hub is built from them.
        hubsamples::WriteSampleSaves(roles, scenes, placed);
        Boot();
        // The constructor only wrote the saved flag. If a live guide object exists after boot its
        // own flag is set too; the pointer may be null, hence the test.
        if (GuideEvent* g = GuideEvent::Instance()) g->IsFinished = true;
        EXPECT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
        world.StepSeconds(1.5f);
        // The result is null if the hub did not open. Callers wrap the call in ASSERT_TRUE, which
        // cannot be used in here because gtest's fatal assertions need a function returning void.
        return Zelt::PanelController::Instance().Get<MakerPanel>();
    }
    SlidePanel* Open() {
        Zelt::PanelController::Instance().OpenByName("SlidePanel", {});
        // Opening takes several frames, so the clock runs on before the panel is looked up. The
        // result is null if the studio did not come up.
        world.StepSeconds(1.5f);
        return Panel();
    }
    SlidePanel* Panel() const { return Zelt::PanelController::Instance().Get<SlidePanel>(); }
    void CloseStudio() {
        EXPECT_TRUE(world.Tap(kStudio + "/Close"));
        world.StepSeconds(0.5f);
    }
    // Rows and slots count from 1 as in the save keys, the vectors from 0: Slot(2, 1) reads
    // slideItems[1]->cgItems[0]. Arguments must lie in 1 to 5, as nothing checks them and a 0
    // would wrap to a huge index.
    CGItem* Slot(int row, int slot) const { return Panel()->slideItems[std::size_t(row - 1)]->cgItems[std::size_t(slot - 1)].get(); }
    SlideItem* Row(int row) const { return Panel()->slideItems[std::size_t(row - 1)].get(); }
    static std::string SlotPath(int row, int slot, const std::string& rest) {
        // The bracketed number picks one among siblings of the same name and counts from 0, so
        // SlotPath(2, 1, "BtnsParent/BtnEdit") goes through SlideItem(Clone)[1] and
        // CGItem(Clone)[0].
        return kStudio + "/Scroll View/Viewport/Content/SlideItem(Clone)[" + std::to_string(row - 1) +
               "]/Scroll View/Viewport/Content/CGItem(Clone)[" + std::to_string(slot - 1) + "]/" + rest;
    }
    // Looks for the question window on four canvas layers, so callers need not know which one
    // holds it. An inactive window counts as absent, which lets EXPECT_FALSE(Ask()) mean that
    // nothing is being asked on screen.
    engine::GameObject* Ask() const {
        for (const char* layer : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"})
            if (auto* g = world.Find(std::string("CanvasRoot/") + layer + "/AskPanel(Clone)"); g && g->activeInHierarchy()) return g;
        return nullptr;
    }
    void Answer(bool yes) {
        engine::GameObject* ask = Ask();
        ASSERT_TRUE(ask);
        // The button is tapped by the full path of the window that was found, so the press works
        // on whichever layer Ask() found it. A failed assertion leaves this helper only; the
        // calling test runs on.
        ASSERT_TRUE(world.Tap(ask->Find(yes ? "BG/YesButton" : "BG/NoButton")->Path()));
        world.StepSeconds(0.5f);
    }
    // Returns the text of the visible toast, or an empty string when there is none or it is
    // hidden, so a comparison with an expected message cannot pass on a toast that has already
    // gone.
    std::string Toast() const {
        auto* g = world.Find("CanvasRoot/CanvasTips/Toast(Clone)/Text");
        auto* t = g && g->activeInHierarchy() ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string();
    }
    // Reads a slot's record with the same settings the studio encrypts with. The number is row *
    // 100 + slot, so row 3, slot 2 is "CGItemData302". The result is empty when nothing is stored,
    // so callers assert it before dereferencing.
    static std::optional<nlohmann::json> Stored(int saveNumber) {
        return engine::SaveFile::Default().GetJson("CGItemData" + std::to_string(saveNumber), SlideData::Instance().EncryptSettings);
    }
    static std::vector<RoomMoveItem*> Under(engine::GameObject* g) { return StageElementsUnder(g); }
    // Plays a drag as a press, five equal moves and a release, each in its own frame so that the
    // game sees the pointer travel. For {120, 60} every move adds 24 and 12, and the release lands
    // on the last move's point.
    void Drag(engine::GameObject* g, engine::Vector2 by) {
        engine::Vector2 from = engine::RectTransformUtility::WorldToScreenPoint(g->transform()->position());
        engine::Input::PushPointerDown(from);
        world.Step();
        for (int i = 1; i <= 5; ++i) {
            engine::Input::PushPointerMove({from.x + by.x * i / 5, from.y + by.y * i / 5});
            world.Step();
        }
        engine::Input::PushPointerUp({from.x + by.x, from.y + by.y});
        world.Step();
    }
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> out;
        // The error_code overload keeps a missing folder from throwing. Before the first export
        // the list is simply empty, which is what the tests of refused exports rely on. The order
        // of the entries is unspecified.
        std::error_code ec;
        if (fs::exists(pictures, ec))
            for (auto& e : fs::directory_iterator(pictures)) out.push_back(e.path());
        return out;
    }
    std::string pictures;
};

TEST_F(Studio, OpenedTwiceItHasFiveRowsWithThePresetsInRowOneAndLeavesNothingBehind) {
    ASSERT_TRUE(ToHub());
    std::size_t presets = 0;
    // The second visit repeats every check to catch state that survives a close, such as a preset
    // list filled twice.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        SlidePanel* studio = Open();
        ASSERT_TRUE(studio);
        EXPECT_TRUE(Zelt::CommonData::Instance().IsInSlideScene);
        ASSERT_EQ(studio->slideItems.size(), 5u);
        auto& list = SlideData::Instance().SweetHeartsSchemeList;
        // The number of presets comes from the shipped content, so the first visit records it and
        // the second must find the same number.
        if (visit == 0) presets = list.size();
        EXPECT_EQ(list.size(), presets);
        ASSERT_GE(presets, 3u);
        for (int row = 1; row <= 5; ++row) {
            ASSERT_EQ(Row(row)->cgItems.size(), 5u);
            for (int slot = 1; slot <= 5; ++slot) {
                // Presets fill row 1 from the left: with three of them, slots 1 to 3 hold one
                // while slots 4 and 5 and all the other rows stay empty.
                bool preset = row == 1 && slot <= int(presets);
                EXPECT_EQ(bool(Slot(row, slot)->SchemeSweetHeart()), preset) << row << "/" << slot;
                // This number forms the save key, so it must be unique per slot: row 4, slot 5
                // gives 405.
                EXPECT_EQ(Slot(row, slot)->mSaveNumber, slot + row * 100);
            }
        }
        // A preset slot shows its snapshot: every element and role once, at the slot's scale.
        const SweetHeartBaby& first = *Slot(1, 1)->SchemeSweetHeart();
        EXPECT_EQ(Under(Slot(1, 1)->SceneItemParent.get()).size(), first.RoomDatas.size() + first.RoleDatas.size());
        EXPECT_FLOAT_EQ(Slot(1, 1)->SceneItemParent->transform()->localScale().x, 0.21f);
        EXPECT_TRUE(Row(1)->playButton->interactable());
        EXPECT_FALSE(Row(2)->playButton->interactable()) << "an empty row's buttons are grey";
        EXPECT_EQ(Row(3)->titleField->text(), "Slides_3");
        CloseStudio();
        EXPECT_FALSE(Panel());
        // The list is a reference into the SlideData singleton, not into the panel, so it can
        // still be read once the panel is gone. These singletons and statics outlive the studio
        // and must be emptied by closing it.
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(SlideData::Instance().IsInitedSweetHeart);
        EXPECT_TRUE(SlideData::Instance().SlideSceneSpineDict.empty());
        EXPECT_FALSE(SlidePanel::EditSceneItemParent);
        EXPECT_FALSE(Zelt::CommonData::Instance().IsInSlideScene);
    }
    // Errors the engine logged along the way would not stop the test by themselves, so each is
    // turned into a failure with its text.
    for (const auto& e : world.Errors()) ADD_FAILURE() << e;
}

// A snapshot of the hub's stage saved into row 2, slot 1: stored whole, encrypted, shown again next visit.
class StudioStore : public Studio {
protected:
    // A background of 0 means that no scene is expected to be selected in the hub; any other value
    // is written over the selected scene's id. Either way expectedBg is the id the stored snapshot
    // must carry.
    void SaveAndCheck(int scenes, int background, int expectedBg) {
        ASSERT_TRUE(ToHub(3, scenes, 2));
        if (background) {
            auto& card = MakerData::Instance().currentSelectBGGrid;
            ASSERT_TRUE(card && card->localRoomData);
            // Changed in memory after the hub has been built, so the snapshot is shown to take the
            // id from the selected card's data.
            card->localRoomData->BGID = background;
        } else {
            EXPECT_FALSE(MakerData::Instance().currentSelectBGGrid);
        }
        // Counted on the hub's stage before the studio opens, which makes it an independent
        // measure for the record, the slot and the rebuilt slot later on. It must not be zero, or
        // those comparisons would prove nothing.
        std::size_t onStage = StageElementsUnder(MakerPanel::RoleContent.get()).size();
        ASSERT_GT(onStage, 0u);
        ASSERT_TRUE(Open());
        // Row 2, slot 1 is empty: Save takes the snapshot without asking.
        ASSERT_TRUE(world.Tap(SlotPath(2, 1, "BtnsParent/BtnSaveOrReplace")));
        world.Step();
        EXPECT_FALSE(Ask());
        // Row 2, slot 1 is stored under 2 * 100 + 1.
        auto stored = Stored(201);
        ASSERT_TRUE(stored);
        SweetHeartBaby record = stored->get<SweetHeartBaby>();
        EXPECT_EQ(record.BGID, expectedBg);
        EXPECT_EQ(record.RoomDatas.size() + record.RoleDatas.size(), onStage) << "every element is kept";
        // Two, because ToHub was asked to place two of its three sample roles on the stage.
        ASSERT_EQ(record.RoleDatas.size(), 2u);
        EXPECT_FALSE(record.RoleDatas[0].DressIDList.empty()) << "the role keeps its garments";
        EXPECT_TRUE(record.RoleDatas[0].HairColor && !record.RoleDatas[0].HairColor->empty());
        EXPECT_LT(record.RoleDatas[1].scale, 0) << "the flipped sample role keeps its flip as the sign";
        EXPECT_EQ(Under(Slot(2, 1)->SceneItemParent.get()).size(), onStage);
        EXPECT_TRUE(Row(2)->playButton->interactable());

        // Writes pending values out first, since the file is then read directly from disk and not
        // through SaveFile.
        engine::FlushStorage();
        std::ifstream in(world.dataDir() + "/SaveFile.json");
        std::stringstream raw;
        raw << in.rdbuf();
        // Only the value is encrypted: the key can be found in the raw text, while the field names
        // inside the record cannot.
        EXPECT_NE(raw.str().find("CGItemData201"), std::string::npos);
        EXPECT_EQ(raw.str().find("RoleDatas"), std::string::npos) << "the value is unreadable in the file";
        EXPECT_EQ(raw.str().find("DressIDList"), std::string::npos);
        // A wrong password and plain settings must both give an empty result, neither an exception
        // nor a half-read record.
        EXPECT_FALSE(engine::SaveFile::Default().GetJson("CGItemData201", engine::SaveSettings::Encrypted("not the password")));
        EXPECT_FALSE(engine::SaveFile::Default().GetJson("CGItemData201", {}));
        CloseStudio();
        // The next visit shows the stored snapshot, built once.
        ASSERT_TRUE(Open());
        // SavedSweetHeart holds what the player stored, as opposed to SchemeSweetHeart, which
        // holds a shipped preset.
        ASSERT_TRUE(Slot(2, 1)->SavedSweetHeart());
        EXPECT_EQ(Under(Slot(2, 1)->SceneItemParent.get()).size(), onStage);
    }
};

TEST_F(StudioStore, WithNoSceneFileTheSnapshotTakesTheDefaultBackgroundAndIsStoredEncrypted) {
    SaveAndCheck(0, 0, ConstClass::DefaultBGID);
}

// The id has no asset behind it, yet it must be kept as it is and not swapped for the default, and
// no element may be lost on the way.
TEST_F(StudioStore, WithAMissingBackgroundAssetTheSnapshotIsStoredWhole) {
    SaveAndCheck(2, 29999, 29999);
}

TEST_F(Studio, ReplaceAndDeleteAskFirstAndRowThreeSlotTwoStoresUnder302) {
    ASSERT_TRUE(ToHub());
    ASSERT_TRUE(Open());
    // The handlers are called directly here, which needs no slot to be visible on screen.
    Slot(3, 2)->OnClickSave();
    ASSERT_TRUE(Stored(302));
    // A copy of the record, so it can be compared with what is stored after the question has been
    // answered.
    auto before = *Stored(302);
    // Save in a filled slot asks; No leaves it as it was.
    Slot(3, 2)->OnClickSave();
    world.Step(2);
    ASSERT_TRUE(Ask());
    EXPECT_EQ(Ask()->Find("BG/toast")->GetComponent<engine::Text>()->text(), Zelt::Tools::GetLanguage(10010));
    Answer(false);
    EXPECT_EQ(*Stored(302), before);
    // Delete asks 10013; Yes empties the slot and greys the row.
    Slot(3, 2)->OnClickDelete();
    world.Step(2);
    ASSERT_TRUE(Ask());
    EXPECT_EQ(Ask()->Find("BG/toast")->GetComponent<engine::Text>()->text(), Zelt::Tools::GetLanguage(10013));
    Answer(true);
    // The key itself must be gone. An empty record left under it would still count as data for
    // HasKey.
    EXPECT_FALSE(engine::SaveFile::Default().HasKey("CGItemData302"));
    EXPECT_FALSE(Slot(3, 2)->IsHaveData());
    EXPECT_FALSE(Row(3)->playButton->interactable());
    // Deleting a preset empties it for this visit only.
    ASSERT_TRUE(world.Tap(SlotPath(1, 1, "BtnsParent/BtnDelete")));
    world.Step(2);
    Answer(true);
    EXPECT_FALSE(Slot(1, 1)->IsHaveData());
    CloseStudio();
    ASSERT_TRUE(Open());
    // The preset is back because the list is filled again on each visit.
    EXPECT_TRUE(Slot(1, 1)->SchemeSweetHeart());
}

TEST_F(Studio, ATypedTitleIsStoredPerRowAndAnEmptiedOneIsNot) {
    ASSERT_TRUE(ToHub());
    ASSERT_TRUE(Open());
    engine::InputField* title = Row(3)->titleField.get();
    // Fires the field's end-of-edit event directly, which is the moment the row stores its title.
    title->onEndEdit.Invoke("Our big show");
    EXPECT_EQ(engine::SaveFile::Default().GetString("SlideTitleText_3"), "Our big show");
    title->onEndEdit.Invoke("");
    // An emptied field leaves the stored title alone, so the earlier text is still there. A row
    // whose title was never edited has no key and shows its default, as row 2 does below.
    EXPECT_EQ(engine::SaveFile::Default().GetString("SlideTitleText_3"), "Our big show");
    EXPECT_FALSE(engine::SaveFile::Default().HasKey("SlideTitleText_2"));
    CloseStudio();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Row(3)->titleField->text(), "Our big show");
    EXPECT_EQ(Row(2)->titleField->text(), "Slides_2");
}

// Adds the edit panel's steps and a count of the hub's lent buttons. LendableButtons must run
// after ToHub, which builds them, and before the first Edit, which moves them away.
class StudioEdit : public Studio {
protected:
    // The hub's side panel builds its motion and pose buttons; the studio lends them to its edit panel.
    void LendableButtons() {
        ASSERT_TRUE(MakerPanel::GlobalActionParent && MakerPanel::GlobalPoseParent);
        actions = MakerPanel::GlobalActionParent->children().size();
        poses = MakerPanel::GlobalPoseParent->children().size();
        // With zero buttons the later comparisons would hold even if nothing had been lent or
        // returned.
        ASSERT_GT(actions, 0u);
        ASSERT_GT(poses, 0u);
    }
    void ExpectButtonsAtHome() {
        EXPECT_EQ(MakerPanel::GlobalActionParent->children().size(), actions);
        EXPECT_EQ(MakerPanel::GlobalPoseParent->children().size(), poses);
    }
    std::size_t actions = 0, poses = 0;
    void Edit(int row, int slot) {
        ASSERT_TRUE(world.Tap(SlotPath(row, slot, "BtnsParent/BtnEdit")));
        // Long enough for the edit panel to have opened and taken over the slot's stage.
        world.StepSeconds(0.8f);
    }
    void Leave() {
        ASSERT_TRUE(world.Tap(kStudio + "/EditPanel/Close"));
        // Only two frames, so that the question or the toast can be checked while it is up. Tests
        // that go on to edit again first step another 0.8 seconds to let the panel finish closing.
        world.Step(2);
    }
};

TEST_F(StudioEdit, LeavingAnUntouchedEditStoresItWithoutAskingAndADragAsksFirst) {
    ASSERT_TRUE(ToHub());
    LendableButtons();
    SlidePanel* studio = Open();
    ASSERT_TRUE(studio);
    // Nothing is stored for slot 1 of row 1 yet, so the record found after leaving can only come
    // from this edit.
    ASSERT_FALSE(engine::SaveFile::Default().HasKey("CGItemData101"));

    // Untouched: stored with the toast, no question; the preset becomes a stored snapshot.
    Edit(1, 1);
    EXPECT_TRUE(studio->editPanel->activeSelf());
    EXPECT_EQ(studio->actionContent->children().size(), actions) << "the hub's buttons are lent to the edit panel";
    EXPECT_EQ(studio->poseContent->children().size(), poses);
    EXPECT_TRUE(SlideData::Instance().CurrentSelectRole) << "the first role is selected";
    Leave();
    EXPECT_FALSE(Ask());
    EXPECT_EQ(Toast(), Zelt::Tools::GetLanguage(10026));
    ASSERT_TRUE(Stored(101));
    // The slot may hold its data as a preset or as a saved snapshot at this point, so the
    // background is compared with whichever of the two is set.
    EXPECT_EQ(Stored(101)->at("BGID"), Slot(1, 1)->SchemeSweetHeart() ? Slot(1, 1)->SchemeSweetHeart()->BGID : Slot(1, 1)->SavedSweetHeart()->BGID);
    ExpectButtonsAtHome();
    world.StepSeconds(0.8f);
    EXPECT_FALSE(studio->editPanel->activeSelf());
    // The state after the untouched edit. A refused question must leave exactly this, and an
    // accepted one must differ from it.
    auto before = *Stored(101);

    // One element dragged: leaving asks; No keeps the key unchanged.
    Edit(1, 1);
    auto elements = Under(SlidePanel::EditSceneItemParent.get());
    ASSERT_FALSE(elements.empty());
    RoomMoveItem* leftmost = elements.front();
    // Finds the element with the smallest world x; on a tie the earlier one stays.
    for (RoomMoveItem* e : elements)
        if (e->transform()->position().x < leftmost->transform()->position().x) leftmost = e;
    Drag(leftmost->gameObject(), {120, 60});
    EXPECT_TRUE(studio->HasEditChanges());
    Leave();
    ASSERT_TRUE(Ask());
    Answer(false);
    EXPECT_EQ(*Stored(101), before);
    ExpectButtonsAtHome();

    // Again, and Yes stores the moved stage.
    world.StepSeconds(0.8f);
    Edit(1, 1);
    // The list is fetched again because the edit stage was closed and reopened since the first
    // drag, so the earlier pointers must not be reused.
    elements = Under(SlidePanel::EditSceneItemParent.get());
    leftmost = elements.front();
    for (RoomMoveItem* e : elements)
        if (e->transform()->position().x < leftmost->transform()->position().x) leftmost = e;
    Drag(leftmost->gameObject(), {120, 60});
    Leave();
    ASSERT_TRUE(Ask());
    Answer(true);
    EXPECT_NE(*Stored(101), before);
    ExpectButtonsAtHome();
    // A preset holding a flipped element is not changed by being opened: the rebuilt flip is the saved state,
    // so leaving it untouched stores it with the toast and asks nothing.
    world.StepSeconds(0.8f);
    Slot(1, 2)->OnClickEdit();  // scrolled out of view: pressed directly
    world.StepSeconds(0.8f);
    bool flipped = false;
    // Becomes true if at least one element is turned. Without one, the unchanged-state check below
    // would not cover the flip at all.
    for (RoomMoveItem* e : Under(SlidePanel::EditSceneItemParent.get())) flipped = flipped || e->isTurn;
    EXPECT_TRUE(flipped) << "the preset holds a flipped element";
    EXPECT_FALSE(studio->HasEditChanges());
    Leave();
    EXPECT_FALSE(Ask());
    EXPECT_TRUE(engine::SaveFile::Default().HasKey("CGItemData102"));
    for (const auto& e : world.Errors()) ADD_FAILURE() << e;
}

TEST_F(StudioEdit, SaveThenMoreChangesLeaveWithoutAskingAndClosingWhileEditingGivesTheButtonsBack) {
    ASSERT_TRUE(ToHub());
    LendableButtons();
    SlidePanel* studio = Open();
    ASSERT_TRUE(studio);
    Edit(1, 1);
    ASSERT_TRUE(world.Tap(kStudio + "/EditPanel/PoseVerticalGroup/Mask/Pose"));
    world.Step();
    EXPECT_TRUE(studio->tabFaces[0]->activeSelf());   // Action/Normal
    EXPECT_TRUE(studio->tabFaces[3]->activeSelf());   // Pose/Selected
    EXPECT_FALSE(studio->tabFaces[1]->activeSelf());
    EXPECT_FALSE(studio->tabFaces[2]->activeSelf());
    EXPECT_TRUE(studio->poseContent->activeSelf());
    EXPECT_FALSE(studio->actionContent->activeSelf());
    // Moves the group in by an animation, so time has to pass before its position is compared, and
    // one unit of tolerance is allowed.
    studio->ShowPoseGroup(true);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(studio->poseGroup->anchoredPosition().x, SlidePanel::kPoseGroupInX, 1);
    ASSERT_TRUE(world.Tap(kStudio + "/EditPanel/PoseVerticalGroup/Save"));
    world.Step();
    EXPECT_TRUE(studio->editSaved);
    // This change comes after Save, so the stage differs from the stored record when the editor is
    // left, and still no question may appear.
    Drag(Under(SlidePanel::EditSceneItemParent.get()).front()->gameObject(), {0, -80});
    Leave();
    EXPECT_FALSE(Ask()) << "saved once: no question";
    world.StepSeconds(0.8f);

    Edit(1, 1);
    // Lending moves the buttons instead of copying them: while the editor is open the hub's parent
    // is empty.
    EXPECT_EQ(MakerPanel::GlobalActionParent->children().size(), 0u);
    // Closes the whole studio without leaving the editor first. The buttons are checked at once
    // and again after the panel is gone, since any still parented under it would be destroyed with
    // it.
    studio->OnClickClose();
    ExpectButtonsAtHome();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Panel());
    ExpectButtonsAtHome();
    for (const auto& e : world.Errors()) ADD_FAILURE() << e;
}

// Helpers for the slide show of row 2. OnShow and AllHome look at that row alone.
class StudioShow : public Studio {
protected:
    // Row 2 with snapshots in slots 2 and 4 only.
    SlideItem* RowWithTwoAndFour() {
        // Non-fatal checks, because the function returns a value. Slots 1, 3 and 5 stay empty, so
        // playing the row also shows that empty slots are skipped.
        EXPECT_TRUE(ToHub());
        EXPECT_TRUE(Open());
        Slot(2, 2)->OnClickSave();
        Slot(2, 4)->OnClickSave();
        world.Step();
        return Row(2);
    }
    // The slot whose snapshot is on the show panel, or 0.
    int OnShow() const {
        // A slide is shown by moving the slot's own SceneItemParent under the show panel, so the
        // current slide is found by asking whose parent that is. A hidden show panel gives 0 even
        // if something still hangs under it.
        auto* parent = SlidePanel::ShowPanelSceneItemParent.get();
        if (!parent || !SlidePanel::ShowPanelGo->activeInHierarchy()) return 0;
        for (int i = 1; i <= 5; ++i)
            if (Slot(2, i)->SceneItemParent->parent() == parent) return i;
        return 0;
    }
    // Every slot must have its content back under its own parent and at thumbnail scale, since the
    // show borrows the same object and enlarges it. The scale is compared with a small tolerance
    // for float rounding.
    bool AllHome() const {
        for (int i = 1; i <= 5; ++i) {
            CGItem* s = Slot(2, i);
            if (s->SceneItemParent->parent() != s->SceneContentParent.get()) return false;
            if (std::abs(s->SceneItemParent->transform()->localScale().x - 0.21f) > 1e-4f) return false;
        }
        return true;
    }
};

TEST_F(StudioShow, SlotsTwoAndFourPlayThreeSecondsEachThenTheShowCloses) {
    SlideItem* row = RowWithTwoAndFour();
    ASSERT_TRUE(world.Tap(kStudio + "/Scroll View/Viewport/Content/SlideItem(Clone)[1]/BtnsParent/BtnPlaySlide"));
    world.Step();
    EXPECT_EQ(OnShow(), 2);
    world.StepSeconds(1.0f);
    row->OnClickPlay();  // pressed again while a slide runs: nothing
    // The checks sit close to each change: at about 2.8 seconds slot 2 is still up, at 3.2 slot 4
    // has replaced it, at 5.8 it is still there and at 6.2 the show has closed. An accepted second
    // press would have shifted these times.
    world.StepSeconds(1.8f);
    EXPECT_EQ(OnShow(), 2);
    world.StepSeconds(0.4f);
    EXPECT_EQ(OnShow(), 4);
    world.StepSeconds(2.6f);
    EXPECT_EQ(OnShow(), 4);
    world.StepSeconds(0.4f);
    EXPECT_FALSE(SlidePanel::ShowPanelGo->activeSelf());
    // Back at 0, so the next Play starts with the first slide.
    EXPECT_EQ(row->slideIndex, 0);
    EXPECT_TRUE(AllHome());
}

TEST_F(StudioShow, PausedDuringTheFadeInTheSlideStaysAndPlayGoesOnWithTheNext) {
    SlideItem* row = RowWithTwoAndFour();
    row->OnClickPlay();
    world.StepSeconds(0.5f);
    ASSERT_TRUE(world.Tap(kStudio + "/ShowPanel/PauseBtn"));
    EXPECT_TRUE(row->IsPauseSlide);
    EXPECT_TRUE(Panel()->playFace->activeSelf());
    // Longer than a slide's three seconds, so a timeline that ignored the pause would have moved
    // on to slot 4 by now.
    world.StepSeconds(4.0f);
    EXPECT_EQ(OnShow(), 2) << "the paused slide stays after its hold";
    ASSERT_TRUE(world.Tap(kStudio + "/ShowPanel/PauseBtn"));
    world.Step();
    EXPECT_FALSE(row->IsPauseSlide);
    EXPECT_TRUE(Panel()->pauseFace->activeSelf());
    // The paused slide has already had its full time, so resuming brings the next one within a
    // frame.
    EXPECT_EQ(OnShow(), 4);
    EXPECT_EQ(Slot(2, 2)->SceneItemParent->parent(), Slot(2, 2)->SceneContentParent.get());
    world.StepSeconds(3.3f);
    EXPECT_FALSE(SlidePanel::ShowPanelGo->activeSelf());
    EXPECT_TRUE(AllHome());
}

TEST_F(StudioShow, ClosedMidSlideTheShowNeverRestartsItself) {
    SlideItem* row = RowWithTwoAndFour();
    // Closed in the hold and in the fade back: the fade back goes with the timeline.
    for (float at : {1.5f, 2.5f}) {
        SCOPED_TRACE(at);
        row->OnClickPlay();
        world.StepSeconds(at);
        ASSERT_EQ(OnShow(), 2);
        ASSERT_TRUE(world.Tap(kStudio + "/ShowPanel/Close"));
        EXPECT_FALSE(SlidePanel::ShowPanelGo->activeSelf());
        EXPECT_TRUE(AllHome());
        // Five seconds cover the rest of the interrupted slide and a whole further one, so a
        // callback left over from the timeline would show itself here.
        world.StepSeconds(5.0f);
        EXPECT_FALSE(SlidePanel::ShowPanelGo->activeSelf()) << "no slide starts on the closed show";
        EXPECT_TRUE(AllHome());
        EXPECT_EQ(row->slideIndex, 0);
    }
    // The next Play starts from the first slide.
    row->OnClickPlay();
    world.Step();
    EXPECT_EQ(OnShow(), 2);
}

TEST_F(StudioShow, DownloadTwiceWithinTwoSecondsWritesOnePictureOfTheRenderedRows) {
    // The export draws through a renderer, so one has to exist before the button is pressed;
    // without it the export reports failure.
    engine::Renderer renderer(world.engine());
    SlideItem* row = RowWithTwoAndFour();
    ASSERT_TRUE(world.Tap(kStudio + "/Scroll View/Viewport/Content/SlideItem(Clone)[1]/BtnsParent/BtnDownload"));
    world.StepSeconds(0.5f);
    // Comes half a second after the first press and so falls within the two-second interval: it
    // must be ignored.
    ASSERT_TRUE(world.Tap(kStudio + "/Scroll View/Viewport/Content/SlideItem(Clone)[1]/BtnsParent/BtnDownload"));
    world.StepSeconds(0.6f);
    auto files = Pictures();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Toast(), Zelt::Tools::GetLanguage(SlideItem::kSavedToastId));
    EXPECT_FALSE(SlidePanel::ScreenshotGo->activeSelf());
    EXPECT_FALSE(SlideData::Instance().MaskImage()->gameObject()->activeSelf());
    // Capturing moves the slots under another parent. All five must return to the row, and slot 1
    // must come first again, or the row would show them in a different order.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Slot(2, i)->Trans->parent(), row->slotList.get());
    EXPECT_EQ(Slot(2, 1)->Trans->transform()->GetSiblingIndex(), 0);
    // The file holds the capture area as the rows draw it.
    auto written = engine::LoadPngFile(files[0].string());
    ASSERT_TRUE(written);
    // The three calls belong together: stage the slots, draw, then return them. The slots go back
    // before the result is asserted, so a failed drawing does not leave them in the capture area.
    row->StageForCapture();
    auto drawn = row->RenderCapture();
    row->ReturnSlotsFromCapture();
    ASSERT_TRUE(drawn);
    ASSERT_EQ(written->width, drawn->width);
    ASSERT_EQ(written->height, drawn->height);
    int differ = 0;
    // Walks the pixels four bytes at a time and compares red, green and blue, leaving out alpha. A
    // channel may be off by 2: 100 against 102 passes, 100 against 103 counts. The sizes were
    // asserted equal first, so the indices fit both images.
    for (std::size_t p = 0; p < drawn->rgba.size(); p += 4)
        for (int k = 0; k < 3; ++k) differ += std::abs(int(written->rgba[p + k]) - int(drawn->rgba[p + k])) > 2;
    EXPECT_EQ(differ, 0);
    engine::testing::ExpectMatchesGolden(*written, fs::path(DRESSUP_FIXTURES) / "studio" / "studio_row_export.png",
                                         "studio_row_export.png");
    // After the interval another export is written beside it.
    world.StepSeconds(1.5f);
    // About 2.6 seconds after the first press the interval is over. Sharing writes a picture of
    // its own before handing it to the device, so the count goes from one to two.
    row->OnClickShare();
    world.StepSeconds(1.0f);
    EXPECT_EQ(Pictures().size(), 2u);
    EXPECT_EQ(engine::Device::CountCalls("ShareImage"), 1u);
}

TEST_F(StudioShow, WithThePermissionDeniedNothingIsWritten) {
    engine::Device::Config().apiLevel = 29;
    // Permission is neither held nor given when asked for, so both Download and Share run into the
    // refusal.
    engine::Device::Config().storagePermissionGranted = false;
    engine::Device::Config().storagePermissionAnswer = false;
    engine::Renderer renderer(world.engine());
    SlideItem* row = RowWithTwoAndFour();
    row->OnClickDownload();
    world.StepSeconds(1.0f);
    row->OnClickShare();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Pictures().empty());
    // Share needs the written picture, so without permission the device's share call must not be
    // reached.
    EXPECT_EQ(engine::Device::CountCalls("ShareImage"), 0u);
    EXPECT_GE(engine::Device::CountCalls("RequestPermission"), 1u);
    // The capture area has to be hidden after a refused export as well, or it would stay over the
    // studio.
    EXPECT_FALSE(SlidePanel::ScreenshotGo->activeSelf());
}

TEST_F(StudioShow, WithoutARendererTheExportSaysItFailed) {
    // No renderer is created in this test, which is what makes the export fail.
    SlideItem* row = RowWithTwoAndFour();
    row->OnClickDownload();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(Toast(), Zelt::Tools::GetLanguage(SlideItem::kSaveFailedToastId));
    // The mask raised for the export must come down on the failing path too.
    EXPECT_FALSE(SlideData::Instance().MaskImage()->gameObject()->activeSelf());
}

TEST_F(StudioEdit, TheStudioWithFilledRowsAndItsEditStageLookLikeTheGame) {
    ASSERT_TRUE(ToHub());
    engine::Renderer renderer(world.engine());
    ASSERT_TRUE(Open());
    // Fills three slots in two rows with the hub's stage, so the picture shows filled and empty
    // slots side by side.
    Slot(2, 1)->OnClickSave();
    Slot(2, 2)->OnClickSave();
    Slot(3, 1)->OnClickSave();
    world.StepSeconds(1.0f);
    auto rows = renderer.RenderScene(960, 540);
    ASSERT_TRUE(rows);
    engine::testing::ExpectMatchesGolden(*rows, fs::path(DRESSUP_FIXTURES) / "studio" / "studio_rows.png", "studio_rows.png");
    Edit(1, 1);
    world.StepSeconds(0.5f);
    auto edit = renderer.RenderScene(960, 540);
    ASSERT_TRUE(edit);
    engine::testing::ExpectMatchesGolden(*edit, fs::path(DRESSUP_FIXTURES) / "studio" / "studio_edit.png", "studio_edit.png");
    Leave();
    world.StepSeconds(0.8f);
    Row(1)->OnClickPlay();
    // Falls into the first slide's hold, after the fade in and before the fade back, so the
    // picture does not depend on a half-finished fade.
    world.StepSeconds(1.5f);
    auto show = renderer.RenderScene(960, 540);
    ASSERT_TRUE(show);
    engine::testing::ExpectMatchesGolden(*show, fs::path(DRESSUP_FIXTURES) / "studio" / "studio_show.png", "studio_show.png");
}

TEST(StudioRecords, PresetJsonReadsByKeyAndLeavesTheRestAtDefaults) {
    // The input mixes known keys, a key the record does not have and a list entry of the wrong
    // type, so one parse covers all three.
    auto s = ParseSweetHeartBaby(R"({"BGID": 20003, "RoomDatas": [{"type": 3, "ID": 40001, "Text": "Hi", "posX": 5}],
        "RoleDatas": [{"DressIDList": [102001, "x", 103001], "scale": -0.5, "HairColor": "E86FA8FF", "extra": 1}]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->BGID, 20003);
    ASSERT_EQ(s->RoomDatas.size(), 1u);
    EXPECT_EQ(s->RoomDatas[0].type, RoomMoveType::Chat);
    EXPECT_EQ(s->RoomDatas[0].Text, "Hi");
    // The input gives no scale, so the field keeps its default of 0.
    EXPECT_EQ(s->RoomDatas[0].scale, 0);
    ASSERT_EQ(s->RoleDatas.size(), 1u);
    // The "x" between the two numbers is dropped and the rest keep their order; one bad entry does
    // not reject the whole record.
    EXPECT_EQ(s->RoleDatas[0].DressIDList, (std::vector<int>{102001, 103001}));
    EXPECT_FLOAT_EQ(s->RoleDatas[0].scale, -0.5f);
    // A missing colour stays an empty optional, which can be told apart from a colour given as
    // text.
    EXPECT_FALSE(s->RoleDatas[0].BodyColor);
    // Round trip.
    SweetHeartBaby back = nlohmann::json(*s).get<SweetHeartBaby>();
    // Compared as JSON, so every field that is written out takes part in the check.
    EXPECT_EQ(nlohmann::json(back), nlohmann::json(*s));
    // Empty text, text that is not JSON, and valid JSON that is not an object all give no record.
    for (const char* bad : {"", "not json", "[1, 2]"}) EXPECT_FALSE(ParseSweetHeartBaby(bad)) << bad;
    EXPECT_FALSE(ParseSchemeFileList(R"({"files": []})"));
    // A list without the "fileList" key gives no result at all, while a non-string entry such as 3
    // is merely skipped.
    EXPECT_EQ(ParseSchemeFileList(R"({"fileList": ["a.json", 3, "b.json"]})"), (std::vector<std::string>{"a.json", "b.json"}));
}

}  // namespace
