// The two reward windows that nothing in the game opens, opened by their type names and run through the
// frame loop.
#include <string>

#include "economy/gold/DormantRewardPanels.h"
#include "economy/gold/GoldWorld.h"
#include "engine/core/RectTransform.h"

using goldtest::GoldWorld;

namespace {

// The two windows hang under different canvases, and each path used below is built on one of these
// prefixes.
const std::string kCapsule = "CanvasRoot/CanvasWindows/GachaAnimPanel(Clone)";
const std::string kRole = "CanvasRoot/Canvas/RoleRewardPanel(Clone)";

class DormantTest : public GoldWorld {
protected:
    int over = 0;
    // The owner and name in the key have to identify this listener, because the test removes it by
    // passing the same pair with an empty lambda.
    void ListenOver() {
        Zelt::EventCenter::AddListener(EventType::GachaAnimOver, Zelt::Action<>::Keyed(&over, "over", [this] { ++over; }));
    }
};

}  // namespace

TEST_F(DormantTest, TheCapsuleDropsOpensAndSignalsTheEndBeforeItFadesAndCloses) {
    // Both passes share one booted game, so each must see its window closed before the next opens.
    for (bool rare : {false, true}) {
        over = 0;
        GameData::Instance().isRareDress = rare;
        ListenOver();
        ASSERT_TRUE(Zelt::PanelController::Instance().OpenByName("GachaAnimPanel", {}));
        world.Step();
        EXPECT_EQ(Shown(kCapsule + "/gacha/light_rate"), rare);
        EXPECT_EQ(Shown(kCapsule + "/gacha/light"), !rare);
        EXPECT_TRUE(world.Find(kCapsule + "/gacha/gachaUp")->GetComponent<engine::Image>()->sprite()) << "a capsule pair";
        // Fade in 0.25 s, the drop's bounce 0.75 s, the halves open at once: step 4 begins about 1 s in.
        world.StepSeconds(1.0f + 0.6f);
        EXPECT_EQ(over, 0);
        world.StepSeconds(0.3f);
        EXPECT_EQ(over, 1) << "0.75 s into the light";
        EXPECT_TRUE(Zelt::PanelController::Instance().Get("GachaAnimPanel")) << "still fading out";
        EXPECT_EQ(world.Find(kCapsule + "/gacha/gachaUp")->transform()->localScale().x, 0);
        world.StepSeconds(0.7f);
        EXPECT_FALSE(Zelt::PanelController::Instance().Get("GachaAnimPanel"));
        EXPECT_EQ(over, 1);
        // The listener captures the fixture, and the next pass registers the same key again and
        // expects exactly one count.
        Zelt::EventCenter::RemoveListener(EventType::GachaAnimOver, Zelt::Action<>::Keyed(&over, "over", [] {}));
    }
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(DormantTest, TheRoleRewardWindowShowsTheBadgeOnlyWhenOwnedAndClosesWithoutSideEffects) {
    struct Case {
        bool isHave, isRoleAnim;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        auto record = std::make_shared<RewardPanelPtr>();
        record->show = MakerCommonData::Instance().GetThumbByID(102005);
        record->num = 3;
        record->Des = "A new top";
        record->isHave = c.isHave;
        record->isRoleAnim = c.isRoleAnim;
        int callbacks = 0;
        record->callBack = [&] { ++callbacks; };
        ASSERT_TRUE(Zelt::PanelController::Instance().OpenByName("RoleRewardPanel", {record}));
        world.Step();
        EXPECT_EQ(Shown(kRole + "/BG/GetItemIcon"), c.isHave);
        // TextAt does not ask whether the object is active, so the label is also read while the
        // badge is hidden.
        EXPECT_EQ(TextAt(kRole + "/BG/GetItemIcon/Text"), "Owned");
        EXPECT_EQ(Shown(kRole + "/BG/animEffect"), c.isRoleAnim);
        EXPECT_EQ(Shown(kRole + "/BG/ef"), !c.isRoleAnim);
        EXPECT_EQ(TextAt(kRole + "/BG/NumText"), "X3");
        // Read before the tap and compared afterwards, so the check holds whichever state task 8
        // starts in.
        const bool task8 = GameData::Instance().GetTaskState(8);
        ASSERT_TRUE(world.Tap(kRole + "/BG/OK"));
        world.Step(2);
        EXPECT_FALSE(Zelt::PanelController::Instance().Get("RoleRewardPanel"));
        // The record carries a callback, yet OK must close the window without running it.
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(GameData::Instance().GetTaskState(8), task8) << "no task step at its close";
    }
}
