// Which graphic takes a tap, and the order of pointer events.
#include <functional>

#include "UiWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectUtility.h"

namespace engine::uitest {
namespace {

// Refuses taps inside a hole (a world rect), like the tutorial's mask.
struct HoleMask : MeshGraphic {
    Rect hole;
    // The point comes in screen pixels and the hole is in world units, so it is converted first;
    // comparing directly would only work where the two scales coincide.
    bool IsRaycastLocationValid(Vector2 sp) const override { return !hole.Contains(ScreenToWorld(sp)); }
};

// One row of the table: every row starts from the same scene, and its setup changes just the thing
// under test.
struct HitCase {
    // Also becomes the test's name once other characters are replaced by underscores, so two rows
    // must not differ in punctuation alone.
    const char* name;
    // Changes the top graphic (over `below`, both at the canvas centre); returns what should take the tap.
    std::function<void(UiWorld& w, GameObject* top, GameObject* canvas)> setup;
    // In world coordinates; the direct raycast in the test converts it to the screen first.
    Vector2 tap;
    const char* expected;  // "top", "below" or "button" (swallowed: nobody's handler runs)
};

// Found by googletest through the namespace of HitCase, so it has to stay beside it; otherwise a
// failing row is printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public UiWorld, public ::testing::WithParamInterface<HitCase> {};

// Checks each row twice: by which handler heard a real tap first, and by which object a direct
// raycast names. The second check is needed because an empty log alone cannot tell a swallowed tap
// from one that hit nothing.
TEST_P(HitTest, TopmostTakerGetsTheTap) {
    const HitCase& c = GetParam();
    std::vector<std::string> log;
    Vector2 centre{960, 540};
    // Created first, so it lies under the rest, and at 400 wide it reaches from 760 to 1160, which
    // covers every tap in the table.
    auto* below = ImageBox("Below", nullptr, centre, {400, 400});
    auto* rb = below->gameObject()->AddComponent<Recorder>();
    rb->log = &log;
    rb->tag = "below";
    // A level between canvas and top, so that rows can put a group or mask on the parent, or
    // switch it off, without affecting "below".
    GameObject* holder = Box("Holder", nullptr, centre, {400, 400});
    auto* top = ImageBox("Top", holder, centre, {200, 200});
    auto* rt = top->gameObject()->AddComponent<Recorder>();
    rt->log = &log;
    rt->tag = "top";
    c.setup(*this, top->gameObject(), canvas);
    // Runs a frame after the setup, so that the tap meets a scene that has already been updated
    // with the changes.
    world.Step();

    world.TapAt(c.tap);
    // Entries have the form "tag:event", so "top:down" yields "top". Only the first counts.
    std::string first = log.empty() ? "nobody" : log.front().substr(0, log.front().find(':'));
    // For "button" the log must stay empty: the top recorder is gone, and the one below must not
    // hear a tap that the button swallowed.
    EXPECT_EQ(first, c.expected == std::string("button") ? "nobody" : c.expected) << c.name;
    auto hit = EventSystem::current()->Raycast(WorldToScreen(c.tap));
    std::string hitName = hit.gameObject ? hit.gameObject->name() : "none";
    // Both "top" and "button" expect the top object here, since a button that refuses clicks is
    // still what the ray hits.
    EXPECT_EQ(hitName, c.expected == std::string("below") ? "Below" : "Top") << c.name;
}

const Vector2 kCentre{960, 540};
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"topmost graphic wins", [](UiWorld&, GameObject*, GameObject*) {}, kCentre, "top"},
        HitCase{"group blocking no raycasts is skipped",
                [](UiWorld&, GameObject* top, GameObject*) {
                    // The group sits on the parent, so the row also shows that the flag reaches
                    // down to the child's graphic.
                    top->parent()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                },
                kCentre, "below"},
        HitCase{"alpha 0 still takes it",
                [](UiWorld&, GameObject* top, GameObject*) {
                    // Transparent in both ways, by its own colour and by the group above; neither
                    // may affect hits.
                    top->GetComponent<Image>()->SetAlpha(0);
                    top->parent()->AddComponent<CanvasGroup>()->SetAlpha(0);
                },
                kCentre, "top"},
        HitCase{"non-interactable button swallows it",
                [](UiWorld&, GameObject* top, GameObject*) {
                    // Removed so that the top object logs nothing; otherwise its own "top:down"
                    // would come first and hide what the button does.
                    DestroyImmediate(top->GetComponent<Recorder>());
                    auto* b = top->AddComponent<Button>();
                    b->SetInteractable(false);
                    // Makes the test fail if a click gets through, which the log could not show
                    // because the button does not write to it.
                    b->onClick.AddListener({"fail", [] { ADD_FAILURE() << "clicked"; }});
                },
                kCentre, "button"},
        HitCase{"outside a RectMask2D is not hit",
                [](UiWorld&, GameObject* top, GameObject*) {
                    // The clip covers only the holder's left half; the tap is in the right half.
                    top->parent()->transform()->SetSizeDelta({100, 400});
                    // The holder now spans 760 to 860, and the child moved along with it.
                    top->parent()->transform()->SetPosition({810, 540, 0});
                    top->parent()->AddComponent<RectMask2D>();
                    // Brings the child back to the centre, where it spans 860 to 1060: it would
                    // contain the tap at 1000 if the clip did not cut it off.
                    top->transform()->SetPosition({960, 540, 0});
                },
                Vector2{1000, 540}, "below"},
        HitCase{"inside the RectMask2D is hit",
                [](UiWorld&, GameObject* top, GameObject*) { top->parent()->AddComponent<RectMask2D>(); },
                Vector2{1000, 540}, "top"},
        HitCase{"a hole in the mask lets the tap through",
                [](UiWorld&, GameObject* top, GameObject*) {
                    auto* m = top->AddComponent<HoleMask>();
                    // The hole reaches from 950 to 970 and from 530 to 550, so the centre tap
                    // falls inside it.
                    m->hole = {950, 530, 20, 20};
                    // The plain image has no hole and would take the tap itself, so the mask must
                    // be the only graphic left on the object.
                    DestroyImmediate(top->GetComponent<Image>());
                },
                kCentre, "below"},
        HitCase{"the mask outside its hole takes the tap",
                [](UiWorld&, GameObject* top, GameObject*) {
                    // Same mask as in the row before, but tapped at 900: within the object's 860
                    // to 1060, outside the hole.
                    auto* m = top->AddComponent<HoleMask>();
                    m->hole = {950, 530, 20, 20};
                    DestroyImmediate(top->GetComponent<Image>());
                },
                Vector2{900, 540}, "top"},
        HitCase{"an inactive object is never hit",
                [](UiWorld&, GameObject* top, GameObject*) { top->SetActive(false); }, kCentre, "below"},
        HitCase{"an inactive parent hides it too",
                [](UiWorld&, GameObject* top, GameObject*) { top->parent()->SetActive(false); }, kCentre, "below"},
        HitCase{"raycast target off is skipped",
                [](UiWorld&, GameObject* top, GameObject*) { top->GetComponent<Image>()->SetRaycastTarget(false); },
                kCentre, "below"},
        HitCase{"z scale 0 still hits",
                [](UiWorld&, GameObject* top, GameObject*) { top->transform()->SetLocalScale({1, 1, 0}); }, kCentre,
                "top"},
        HitCase{"x scale 0 cannot be hit",
                [](UiWorld&, GameObject* top, GameObject*) { top->transform()->SetLocalScale({0, 1, 1}); }, kCentre,
                "below"},
        HitCase{"a later canvas is on top",
                [](UiWorld& w, GameObject* top, GameObject*) {
                    // The tips layer draws after the main layer: its graphic wins although it came first.
                    top->parent()->SetParent(w.world.Find("CanvasRoot/CanvasTips"), true);
                    // First among its siblings, so sibling order cannot be what lifts it; only the
                    // order of the canvases can.
                    top->parent()->SetAsFirstSibling();
                },
                kCentre, "top"}),
    [](const ::testing::TestParamInfo<HitCase>& i) {
        // googletest accepts only letters, digits and underscores here: "z scale 0 still hits"
        // becomes "z_scale_0_still_hits".
        std::string n = i.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// --- Event order ---
class EventOrderTest : public UiWorld {
protected:
    // Makes a 200 by 200 box whose recorder writes to the fixture's log. Several targets share
    // that log, so it keeps the order of events across objects. The recorder also takes drags,
    // which matters for the tests that need an object without a drag handler.
    Recorder* Target(const char* tag, Vector2 centre) {
        auto* img = ImageBox(tag, nullptr, centre, {200, 200});
        auto* r = img->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        r->tag = tag;
        return r;
    }
    std::string Joined() const {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(EventOrderTest, TapIsPressReleaseClick) {
    Target("a", {960, 540});
    world.TapAt({960, 540});
    EXPECT_EQ(Joined(), "a:down a:up a:click");
}

TEST_F(EventOrderTest, MovingUnderTheThresholdStillClicks) {
    Target("a", {960, 540});
    world.Press({960, 540});
    // Moves 9 units, just below the drag threshold of 10, so the press survives as a click.
    Move({969, 540});
    world.Release({969, 540});
    EXPECT_EQ(Joined(), "a:down a:up a:click");
}

TEST_F(EventOrderTest, DragPastTheThresholdEndsWithoutClick) {
    Target("a", {960, 540});
    world.Press({960, 540});
    // 15 units pass the threshold, and this one move brings both the begin and the first drag; the
    // second move adds just one more drag.
    Move({975, 540});
    Move({990, 540});
    world.Release({990, 540});
    // The release is reported before the end of the drag, and no click follows.
    EXPECT_EQ(Joined(), "a:down a:begin a:drag a:drag a:up a:end");
}

TEST_F(EventOrderTest, ReleaseOutsideThePressedObjectGivesNoClick) {
    auto* img = ImageBox("a", nullptr, {500, 540}, {200, 200});
    // Takes press, release and click but no drags, unlike the recorder that Target adds, so
    // travelling far does not turn this press into a drag.
    auto* h = img->gameObject()->AddComponent<DownUpClick>();
    h->log = &log;
    h->tag = "a";
    Target("b", {1400, 540});
    world.Press({500, 540});
    world.Release({1400, 540});  // no drag handler on "a": the press stays captured by it
    // The release still goes to "a", where the press began. The click is dropped because the
    // pointer is no longer over it, and "b" hears nothing.
    EXPECT_EQ(Joined(), "a:down a:up");
}

TEST_F(EventOrderTest, ReleaseGoesToThePressedHandlerAndBubblesFromChildren) {
    // The handler sits on the parent; the hit graphic is its child.
    GameObject* parent = Box("p", nullptr, {960, 540}, {300, 300});
    auto* h = parent->AddComponent<DownUpClick>();
    h->log = &log;
    h->tag = "p";
    // Carries no handler, so each event has to climb to the parent, which has no image of its own
    // to be hit.
    ImageBox("child", parent, {960, 540}, {100, 100});
    world.TapAt({960, 540});
    EXPECT_EQ(Joined(), "p:down p:up p:click");
}

TEST_F(EventOrderTest, ADragTakenByAListCancelsTheButtonUnderTheFinger) {
    Recorder* list = Target("list", {960, 540});
    // A child of the list, so the button gets the press while a drag, which it does not handle,
    // climbs to the list.
    auto* btnImg = ImageBox("btn", list->gameObject(), {960, 540}, {100, 100});
    auto* btn = btnImg->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.AddListener({"count", [&] { ++clicks; }});
    world.Press({960, 540});
    EXPECT_TRUE(btn->isPointerDown());
    // 60 units begin the drag. The list takes it over and the button loses its press at once, so
    // the later release cannot click.
    Move({960, 600});
    world.Release({960, 600});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(btn->isPointerDown());
    // Neither "list:down" nor "list:up" appears, because the press belonged to the button.
    EXPECT_EQ(Joined(), "list:begin list:drag list:end");
}

TEST_F(EventOrderTest, InteractableButtonClicksOnce) {
    auto* img = ImageBox("btn", nullptr, {960, 540}, {100, 100});
    auto* btn = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.AddListener({"count", [&] { ++clicks; }});
    world.TapAt({960, 540});
    EXPECT_EQ(clicks, 1);
    // A canvas group above that is not interactable makes the button refuse, as the panels' hiding does.
    img->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    world.TapAt({960, 540});
    // The count stays at 1 from the first tap: the second one added nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventOrderTest, ThresholdIsInReferencePixels) {
    Screen::SetSize(960, 540);  // half the reference: 10 reference pixels are 5 screen pixels
    // The canvas needs a frame to adopt the new size, because the conversion to screen coordinates
    // below depends on it.
    world.Step();
    Target("a", {960, 540});
    Vector2 start = WorldToScreen({960, 540});
    // Input is pushed directly in screen pixels here, with a step after each event so that press,
    // move and release fall in separate frames.
    Input::PushPointerDown(start);
    world.Step();
    // Taken as screen pixels, 6 would stay under a threshold of 10 and end in a click; only the
    // conversion to 12 makes it a drag.
    Input::PushPointerMove(start + Vector2{6, 0});  // 12 reference pixels
    world.Step();
    Input::PushPointerUp(start + Vector2{6, 0});
    world.Step();
    EXPECT_EQ(Joined(), "a:down a:begin a:drag a:up a:end");
    // Screen size is set through a static call, so the usual one is restored for later tests.
    Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {

// Engines one after the other: the event system and its raycast list belong to one engine.
TEST(EventSystemEngines, ASecondEngineStartsWithoutTheFirstOnesEventSystemAndTapsItsOwnScene) {
    // The second run is the one that matters: the first world is destroyed at the end of its pass,
    // and an event system left current from it would fail the null check.
    for (int run = 0; run < 2; ++run) {
        testing::TestWorld world;
        EXPECT_EQ(EventSystem::current(), nullptr) << "run " << run;
        SetupUi(world.engine());
        // Stops the test if the setup made no event system, since the tap below relies on one.
        ASSERT_NE(EventSystem::current(), nullptr);
        auto* box = GameObject::Create("Box", world.Find("CanvasRoot/Canvas"));
        box->transform()->SetSizeDelta({200, 200});
        box->transform()->SetPosition({960, 540, 0});
        box->AddComponent<Image>();
        std::vector<std::string> log;
        auto* rec = box->AddComponent<uitest::Recorder>();
        rec->log = &log;
        rec->tag = "box";
        world.TapAt({960, 540});
        EXPECT_EQ(log, (std::vector<std::string>{"box:down", "box:up", "box:click"})) << "run " << run;
    }
}

}  // namespace engine::uitest

namespace engine::uitest {
namespace {
// Notes what the pointer data still names when the release reaches it.
struct UpProbe : Component, IPointerDownHandler, IPointerUpHandler {
    // Filled in when the release arrives. All start as false, so a release that never comes cannot
    // look like a success.
    bool up = false, rawEmpty = false, pressRaycastEmpty = false, pressIsSelf = false;
    // Empty but needed: handling the press makes this object the pressed one, and the release is
    // delivered to the pressed one.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData& e) override {
        up = true;
        rawEmpty = !e.rawPointerPress;
        // Asks for both the raycast as a whole and the graphic inside it, so a leftover reference
        // in either place is noticed.
        pressRaycastEmpty = !e.pointerPressRaycast.isValid() && !e.pointerPressRaycast.graphic;
        pressIsSelf = e.pointerPress == gameObject();
    }
};
}  // namespace

TEST_F(UiWorld, PointerDataKeptAcrossThePressReadsEmptyForAnObjectDestroyedMeanwhile) {
    GameObject* handler = Box("Handler", nullptr, {960, 540}, {300, 300});
    auto* probe = handler->AddComponent<UpProbe>();
    // The child is what the pointer hits while the parent handles the press, so one of the two can
    // be destroyed and the other kept.
    Image* hit = ImageBox("Hit", handler, {960, 540}, {100, 100});
    world.Press({960, 540});
    // Only marks the object; it is gone after the step below, while the pointer is still held
    // down.
    Destroy(hit->gameObject());
    world.Step();  // freed at this frame's end
    world.Release({960, 540});
    // Checked first because the other flags mean nothing unless the release was delivered.
    ASSERT_TRUE(probe->up);
    EXPECT_TRUE(probe->rawEmpty) << "the hit object of the press is gone";
    EXPECT_TRUE(probe->pressRaycastEmpty);
    EXPECT_TRUE(probe->pressIsSelf) << "the handler itself still lives";
}

}  // namespace engine::uitest
