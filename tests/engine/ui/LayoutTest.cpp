// Layout groups and fitters place children as hand-computed.
#include "UiWorld.h"
#include "engine/ui/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectUtility.h"

namespace engine::uitest {
namespace {

using LayoutWorld = UiWorld;

// Checks layout results in world units, with the canvas's lower-left corner at 0, 0. The tests
// build small trees under the canvas, change them, and run a frame with world.Step() so that the
// layout places the children. Bounds then reads back the world rectangles, and ExpectRect compares
// them with numbers worked out by hand. A layout therefore has to run between a change and its
// check, through a step or a forced rebuild.
Rect Bounds(GameObject* g) { return RectTransformUtility::WorldBounds(g->transform()); }
void ExpectRect(GameObject* g, Rect want) {
    Rect r = Bounds(g);
    EXPECT_NEAR(r.x, want.x, 1e-3) << g->name();
    EXPECT_NEAR(r.y, want.y, 1e-3) << g->name();
    EXPECT_NEAR(r.width, want.width, 1e-3) << g->name();
    EXPECT_NEAR(r.height, want.height, 1e-3) << g->name();
}
// A LayoutElement states the preferred size, so a group can size the child without a graphic or
// text to measure.
GameObject* Preferred(GameObject* parent, const char* name, float w, float h) {
    GameObject* g = GameObject::Create(name, parent);
    auto* e = g->AddComponent<LayoutElement>();
    e->preferredWidthValue = w;
    e->preferredHeightValue = h;
    return g;
}

// Counts the layout passes that reach it.
struct PassCounter : Component, ILayoutController {
    int passes = 0;
    // Counting on the horizontal call alone makes one pass count once, not once per axis.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
};

// Colours and alphas animating (as tweens do, every frame) leave the layout as it was: no pass runs for them,
// while a moved rect still brings one, and hits still find what moved.
TEST_F(LayoutWorld, VisualChangesRunNoLayoutPassButRectChangesDo) {
    GameObject* g = Box("Panel", nullptr, {960, 540}, {400, 200});
    auto* counter = g->AddComponent<PassCounter>();
    auto* group = g->AddComponent<CanvasGroup>();
    GameObject* child = Box("Child", g, {960, 540}, {100, 100});
    auto* img = child->AddComponent<Image>();
    world.Step();
    const int settled = counter->passes;
    ASSERT_GT(settled, 0);
    const std::uint64_t structure = world.scene().structureCounter(), visual = world.scene().visualCounter();
    for (int i = 0; i < 10; ++i) {
        img->SetColor(Color{1, float(i) / 10, 0, 1});
        group->SetAlpha(1 - float(i) / 20);
        world.Step();
    }
    EXPECT_EQ(counter->passes, settled);
    EXPECT_EQ(world.scene().structureCounter(), structure);
    // The visual counter has to rise, or the unchanged pass count would prove nothing about colour
    // and alpha changes.
    EXPECT_GT(world.scene().visualCounter(), visual);

    child->transform()->SetPosition({600, 300, 0});
    world.Step();
    EXPECT_GT(counter->passes, settled);
    // The child now covers x 550..650 and y 250..350, outside its panel. The panel has no graphic,
    // so the child's image is the single hit.
    auto hits = RaycastScreenPoint(WorldToScreen({600, 300}), false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, child);
}

TEST_F(LayoutWorld, HorizontalGroupControlsSizesWithPaddingSpacingAndAlignment) {
    GameObject* g = Box("Row", nullptr, {960, 540}, {500, 100});  // x 710..1210, y 490..590
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, so the inner row spans x 720..1190 and y 495..585.
    h->padding = {10, 20, 5, 5};
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->childForceExpandWidth = false;
    GameObject* a = Preferred(g, "a", 100, 20);
    GameObject* b = Preferred(g, "b", 50, 20);
    GameObject* hidden = Preferred(g, "hidden", 500, 20);
    hidden->SetActive(false);  // inactive children take no place
    world.Step();
    // Preferred widths 100 + 10 + 50 centred in the padded row; heights expand to the inner 90.
    ExpectRect(a, {875, 495, 100, 90});
    ExpectRect(b, {985, 495, 50, 90});
    // 10 + 100 + 10 + 50 + 20 = 190; the inactive child adds neither its 500 nor a second gap.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(g->transform(), 0), 190);

    h->childForceExpandWidth = true;  // the surplus 310 is shared out
    h->SetDirty();
    world.Step();
    // Each child gets 155 more: 100 + 155 = 255 and 50 + 155 = 205. b starts at 720 + 255 + 10 =
    // 985, the same x as before, so only its width shows the change.
    ExpectRect(a, {720, 495, 255, 90});
    ExpectRect(b, {985, 495, 205, 90});
}

TEST_F(LayoutWorld, VerticalGroupWithoutSizeControlAlignsChildren) {
    GameObject* g = Box("Column", nullptr, {960, 540}, {200, 200});  // x 860..1060, y 440..640
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperRight;
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    GameObject* a = GameObject::Create("a", g);
    a->transform()->SetSizeDelta({80, 30});
    GameObject* b = GameObject::Create("b", g);
    b->transform()->SetSizeDelta({120, 40});
    world.Step();
    // Right edges meet 1060, so x is 1060 - 80 and 1060 - 120. Downwards from 640, a sits at 640 -
    // 30 = 610 and b at 610 - 5 - 40 = 565.
    ExpectRect(a, {980, 610, 80, 30});
    ExpectRect(b, {940, 565, 120, 40});
}

TEST_F(LayoutWorld, GridFillsRowsFromTheUpperLeft) {
    GameObject* g = Box("Grid", nullptr, {960, 540}, {400, 200});  // x 760..1160, y 440..640
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 5, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(GameObject::Create("c" + std::to_string(i), g));
    world.Step();
    ExpectRect(cells[0], {765, 585, 100, 50});
    ExpectRect(cells[2], {985, 585, 100, 50});
    // Index 4 falls in the second row and second column: x is 765 + (100 + 10) = 875 and y is 585
    // - (50 + 20) = 515.
    ExpectRect(cells[4], {875, 515, 100, 50});
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(g->transform(), 1), 5 + 50 + 20 + 50);
}

TEST_F(LayoutWorld, ContentSizeFitterTakesThePreferredHeightOfItsGroup) {
    GameObject* g = Box("List", nullptr, {960, 540}, {300, 10});
    g->transform()->SetPivot({0.5f, 1});  // grows downwards from its top
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {0, 0, 5, 5};
    v->childForceExpandHeight = false;
    auto* fit = g->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Preferred(g, "a", 0, 30);
    GameObject* b = Preferred(g, "b", 0, 50);
    world.Step();
    EXPECT_FLOAT_EQ(g->transform()->rect().height, 100);
    Rect top = Bounds(g);
    // b prefers a width of 0 yet gets the full 300, because only the height expansion was turned
    // off. Its y is counted down from the top, as world y grows upwards.
    ExpectRect(b, {top.x, top.yMax() - 5 - 30 - 10 - 50, 300, 50});

    // Adding a row grows the list at the next layout (forced here, as a panel does after filling a list).
    Preferred(g, "c", 0, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(g->transform());
    // The new row adds its own 40 and one more gap of 10.
    EXPECT_FLOAT_EQ(g->transform()->rect().height, 150);
}

}  // namespace
}  // namespace engine::uitest
