// The role name editor and the new-motion popup, opened through the panel controller by their type names and
// driven through the frame loop.
#include <gtest/gtest.h>

#include "character/EditPanel.h"
#include "character/GetMotionPanel.h"
#include "engine/core/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/feedback/InterfaceComponents.h"
#include "support/MonoRecordPeer.h"
#include "tests/character/dress/DressWorld.h"
#include "tests/state/records/RecordConvert.h"

namespace fs = std::filesystem;
using namespace dresstest;

namespace {

const std::string kEdit = "CanvasRoot/Canvas/EditPanel(Clone)";
const std::string kMotion = "CanvasRoot/CanvasTips/GetMotionPanel(Clone)";

class NameEditor : public DressWorld {
protected:
    // Grows by one entry per close callback and is never cleared within a test, so a second
    // opening's answer is at index 1, and the size checks show that each close answered exactly
    // once.
    std::vector<std::shared_ptr<EditorPtr>> returned;

    // Passes the input object first and the close callback second, then steps one frame before
    // asking the controller for the panel. The callback captures this fixture, so the fixture must
    // still be alive when the panel closes.
    EditPanel* OpenEditor(std::shared_ptr<LocalRoleData> role, std::string name, std::string des) {
        auto in = std::make_shared<EditorPtr>();
        in->localRoleData = std::move(role);
        in->nameText = std::move(name);
        in->desText = std::move(des);
        EditorCloseCallback cb = [this](std::shared_ptr<EditorPtr> out) { returned.push_back(out); };
        Zelt::PanelController::Instance().OpenByName("EditPanel", {in, cb});
        world.Step();
        return Zelt::PanelController::Instance().Get<EditPanel>();
    }
    static std::shared_ptr<LocalRoleData> Ann() {
        auto r = std::make_shared<LocalRoleData>();
        // The save test depends on this number: it reads the record back from BodySave5.data and
        // calls RoleFile(5).
        r->SaveID = 5;
        r->NickName = "Ann";
        r->Des = "hi";
        r->RoleDataIDList({102003, 103001});
        r->HairColor = "FF8FC0FF";
        return r;
    }
    // Focuses a field by tapping it, clears it and types `text`.
    void Retype(const char* field, const std::string& text) {
        world.Tap(kEdit + "/BG/EditBG/" + field);
        auto* f = world.Find(kEdit + "/BG/EditBG/" + field)->GetComponent<Zelt::X2InputField>();
        // The size is read once, before any key is pushed, so "Ann" gets three Backspaces and "hi"
        // two.
        for (std::size_t i = f->text().size(); i > 0; --i) engine::Input::PushKey(engine::Key::Backspace);
        // Erasing and typing go to separate frames, so the result does not depend on how keys and
        // text queued for the same frame would be ordered.
        world.Step();
        if (!text.empty()) engine::Input::PushText(text);
        world.Step();
    }
};

}  // namespace

TEST_F(NameEditor, ClosingHandsBackTheTextsAsTheyStandAndNeverTheRole) {
    BootGame();
    auto role = Ann();
    EditPanel* panel = OpenEditor(role, "Ann", "hi");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->role && panel->role->_SkeletonGraphic) << "the role is shown beside the fields";
    EXPECT_EQ(panel->role->HairColorID(), "FF8FC0FF");
    EXPECT_EQ(world.Find(kEdit + "/BG/EditBG/Name/Text")->GetComponent<engine::Text>()->text(), "Ann");
    world.Tap(kEdit + "/BG/CloseButton");
    world.Step();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0]->nameText, "Ann");
    EXPECT_EQ(returned[0]->desText, "hi");
    // A role was passed in, yet the answer carries none, so a caller must keep its own pointer to
    // the record, as the next test does.
    EXPECT_FALSE(returned[0]->localRoleData);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get<EditPanel>()) << "destroyed on close";
    EXPECT_FALSE(world.Find(kEdit));

    // Emptied fields give two empty texts.
    ASSERT_TRUE(OpenEditor(role, "Ann", "hi"));
    Retype("Name", "");
    Retype("Des", "");
    world.Tap(kEdit + "/BG/CloseButton");
    world.Step();
    ASSERT_EQ(returned.size(), 2u);
    EXPECT_EQ(returned[1]->nameText, "");
    EXPECT_EQ(returned[1]->desText, "");
}

TEST_F(NameEditor, ChineseTypedInSurvivesTheRecordsSaveAndAMonoRead) {
    BootGame();
    auto role = Ann();
    ASSERT_TRUE(OpenEditor(role, "Ann", "hi"));
    Retype("Name", "小美");
    Retype("Des", "喜歡跳舞和粉紅色");
    world.Tap(kEdit + "/BG/CloseButton");
    world.Step();
    ASSERT_EQ(returned.size(), 1u);
    // What the hub card does with the answer: the texts into its record, the record to its file.
    role->NickName = returned[0]->nameText;
    role->Des = returned[0]->desText;
    // The path is only a stem: with SaveID 5 the record lands in BodySave/BodySave5.data, which
    // the next line reads.
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(*role, "BodySave/BodySave"));
    auto back = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave5.data");
    ASSERT_TRUE(back);
    // Comparing with an optional makes a field that came back unset fail as well, rather than pass
    // for some text.
    EXPECT_EQ(back->NickName, std::optional<std::string>("小美"));
    EXPECT_EQ(back->Des, std::optional<std::string>("喜歡跳舞和粉紅色"));

    using Peer = engine::testing::MonoRecordPeer;
    // The skip leaves the test here, after the C++ round trip has been checked; a failure recorded
    // above still counts as a failure.
    if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason;
    ASSERT_TRUE(Peer::Prepare("edit-names")) << Peer::error();
    fs::path ours = Peer::dir() / "ours";
    fs::create_directories(ours);
    // Without options copy_file throws if role.bin already exists, so the target directory has to
    // start without one.
    fs::copy_file(RoleFile(5), ours / "role.bin");
    ASSERT_EQ(Peer::Run("dump " + ours.string() + " " + (ours / "dump.txt").string()), 0);
    std::string dump = Peer::Slurp(ours / "dump.txt");
    // Both readers get the same bytes: the left side is the peer's dump, the right side the record
    // as C++ read it back.
    EXPECT_EQ(dump, "role: " + recordtest::Print(*back) + "\n");
    // Looks for the typed name itself, since the equality above would also hold if both sides
    // printed the same wrong text.
    EXPECT_NE(dump.find("NickName=\"小美\""), std::string::npos) << dump;
    Peer::Cleanup();
}

namespace {

class MotionPopup : public DressWorld {
protected:
    GetMotionPanel* OpenPopup() {
        Zelt::PanelController::Instance().OpenByName("GetMotionPanel", {});
        world.Step();
        return Zelt::PanelController::Instance().Get<GetMotionPanel>();
    }
    // A missing object counts as not shown, and so does one under an inactive parent. The helpers
    // below dereference the lookup instead, so their objects must exist.
    bool Shown(const char* name) {
        auto* g = world.Find(kMotion + "/" + name);
        return g && g->activeInHierarchy();
    }
    float Alpha(const char* name) { return world.Find(kMotion + "/" + name)->GetComponent<engine::Image>()->color().a; }
    std::string OkText() { return world.Find(kMotion + "/btnOK/Text")->GetComponent<engine::Text>()->text(); }
    bool OkUsable() { return world.Find(kMotion + "/btnOK")->GetComponent<engine::Button>()->interactable(); }
};

}  // namespace

TEST_F(MotionPopup, PicturesFollowEachOtherTheFigurePulsesAndOkWaitsThreeSeconds) {
    BootGame();
    GetMotionPanel* popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(world.Find(kMotion + "/title")->GetComponent<engine::Text>()->text(), "New motion!");
    EXPECT_TRUE(Shown("item_left"));
    EXPECT_TRUE(Shown("item_left/person"));
    EXPECT_FALSE(Shown("symbol_arrow"));
    // A bound rather than zero, because OpenPopup has already stepped a frame and the fade may
    // have begun.
    EXPECT_LT(Alpha("item_left"), 0.2f);
    EXPECT_TRUE(Shown("btnOK"));
    EXPECT_EQ(OkText(), "OK  (3)");
    EXPECT_FALSE(OkUsable());

    // Chain: 0.5 s, then four steps of 0.3 s.
    world.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(Alpha("item_left"), 1);
    EXPECT_TRUE(Shown("symbol_arrow"));
    EXPECT_FALSE(Shown("item_center"));
    // About 0.87 s in, past the 0.8 s at which the arrow's step ends.
    world.StepSeconds(0.32f);
    EXPECT_TRUE(Shown("item_center"));
    // Spans two steps: about 1.49 s in, past 1.4 s (0.5 + 3 × 0.3), where the last step starts.
    world.StepSeconds(0.62f);
    EXPECT_TRUE(Shown("item_right"));
    // About 1.81 s in, past the chain's end at 1.7 s, so the last fade and slide are complete.
    world.StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(Alpha("item_right"), 1);
    // Each slide ends where the template put the picture.
    EXPECT_NEAR(world.Find(kMotion + "/item_right")->transform()->localPosition().x, 440, 0.01);

    // The pulse: 1.5 at the top, back to 1, and again.
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // The peak can fall between two frames, so the highest sampled scale is kept and compared
        // with a tolerance.
        top = std::max(top, world.Find(kMotion + "/item_left/person")->transform()->localScale().x);
    }
    EXPECT_NEAR(top, 1.5f, 0.05f);

    // Tapping OK during the countdown does nothing.
    world.Tap(kMotion + "/btnOK");
    EXPECT_TRUE(Zelt::PanelController::Instance().Get<GetMotionPanel>());
    // The count stands at 1 during the third second, so the 1.05 s that follow are sure to cross
    // its end.
    EXPECT_EQ(OkText(), "OK  (1)");
    world.StepSeconds(1.05f);
    EXPECT_EQ(OkText(), "OK");
    EXPECT_TRUE(OkUsable());
    world.Tap(kMotion + "/btnOK");
    world.StepSeconds(0.3f);  // the button's press bounce runs before the close
    EXPECT_FALSE(Zelt::PanelController::Instance().Get<GetMotionPanel>());
}

TEST_F(MotionPopup, DestroyedMidChainItStopsThePulseAndTheCountdownWithoutErrors) {
    BootGame();
    GetMotionPanel* popup = OpenPopup();
    ASSERT_TRUE(popup);
    world.StepSeconds(0.7f);  // in the arrow's step, in the first second of the countdown
    // Handles are copied out while the popup exists, since its pointer must not be used after the
    // close.
    engine::tween::Sequence pulse = popup->pulse;
    engine::RoutineHandle countdown = popup->timer;
    // Both must be running now, or the checks after the close would prove nothing.
    ASSERT_TRUE(pulse.IsActive() && countdown.running());
    auto* arrow = world.Find(kMotion + "/symbol_arrow");
    ASSERT_EQ(engine::tween::ActiveCount(arrow->GetComponent<engine::Image>()), 1) << "the arrow's fade";
    Zelt::PanelController::Instance().Close<GetMotionPanel>();
    world.Step(2);
    EXPECT_FALSE(world.Find(kMotion));
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FALSE(countdown.running());
    // Reaches about 4.2 s, beyond both the chain's 1.7 s and the countdown's 3 s.
    world.StepSeconds(3.5f);  // where the countdown and the chain would have gone on
    auto errors = world.Errors();
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}
