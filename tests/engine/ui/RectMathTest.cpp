// Rect corners and conversions against hand-computed values (canvas 1920 x 1080, lower-left at 0, 0).
#include <functional>

#include "UiWorld.h"
#include "engine/ui/RectUtility.h"

namespace engine::uitest {
namespace {

// Checks how anchors, pivot, size, scale and rotation turn into world corners, and how points
// convert between screen, world and local space. The corner cases form a table: each pairs a setup
// function with four expected points, and one test body applies it to a fresh rect under a parent
// stretched over the whole canvas. The remaining tests place boxes or query the scaler directly.
// Two of them change the static screen size and set it back to 1920 x 1080 at the end.
struct CornerCase {
    const char* name;
    std::function<void(RectTransform*)> setup;
    std::array<Vector2, 4> corners;  // BL, TL, TR, BR
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// parameter's raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class RectCorners : public UiWorld, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(RectCorners, MatchHandComputedValues) {
    const auto& c = GetParam();
    GameObject* parent = GameObject::Create("Parent", canvas);
    parent->transform()->SetAnchorMin({0, 0});
    parent->transform()->SetAnchorMax({1, 1});
    parent->transform()->SetSizeDelta({0, 0});
    GameObject* g = GameObject::Create("R", parent);
    c.setup(g->transform());
    auto w = g->transform()->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w[i].x, c.corners[i].x, 1e-3) << c.name << " corner " << i;
        EXPECT_NEAR(w[i].y, c.corners[i].y, 1e-3) << c.name << " corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectCorners,
    ::testing::Values(
        CornerCase{"centred",
                   [](RectTransform* r) {
                       // Anchors and pivot are left at the centre, so the middle is 960 + 100, 540
                       // + 50 and the corners lie 100 and 50 away from it.
                       r->SetAnchoredPosition({100, 50});
                       r->SetSizeDelta({200, 100});
                   },
                   {{{960, 540}, {960, 640}, {1160, 640}, {1160, 540}}}},
        CornerCase{"lower left anchor and pivot",
                   [](RectTransform* r) {
                       r->SetAnchorMin({0, 0});
                       r->SetAnchorMax({0, 0});
                       r->SetPivot({0, 0});
                       r->SetAnchoredPosition({10, 20});
                       r->SetSizeDelta({100, 50});
                   },
                   {{{10, 20}, {10, 70}, {110, 70}, {110, 20}}}},
        CornerCase{"stretched with offsets",
                   [](RectTransform* r) {
                       r->SetAnchorMin({0, 0});
                       r->SetAnchorMax({1, 1});
                       r->SetOffsetMin({10, 20});
                       r->SetOffsetMax({-30, -40});
                   },
                   {{{10, 20}, {10, 1040}, {1890, 1040}, {1890, 20}}}},
        CornerCase{"top-right pivot scaled",
                   [](RectTransform* r) {
                       // The pivot stays at 960, 540 and the rect extends left and down from it,
                       // by 200 * 2 = 400 and 100 * 0.5 = 50.
                       r->SetPivot({1, 1});
                       r->SetSizeDelta({200, 100});
                       r->SetLocalScale({2, 0.5f, 1});
                   },
                   {{{560, 490}, {560, 540}, {960, 540}, {960, 490}}}},
        CornerCase{"rotated 90 degrees",
                   [](RectTransform* r) {
                       r->SetSizeDelta({200, 100});
                       // Corners keep their order in the rect's own frame. A counter-clockwise
                       // turn takes the lower-left offset (-100, -50) to (50, -100), so the first
                       // corner lands at 1010, 440.
                       r->SetLocalRotation(90);
                   },
                   {{{1010, 440}, {910, 440}, {910, 640}, {1010, 640}}}},
        CornerCase{"docked to the right edge",
                   [](RectTransform* r) {
                       r->SetInsetAndSizeFromParentEdge(1, 10, 100);  // 10 in from the right, 100 wide
                       r->SetInsetAndSizeFromParentEdge(3, 0, 50);    // on the bottom, 50 high
                   },
                   {{{1810, 0}, {1810, 50}, {1910, 50}, {1910, 0}}}},
        CornerCase{"under a scaled, moved parent",
                   [](RectTransform* r) {
                       GameObject* mid = GameObject::Create("Mid", r->gameObject()->parent());
                       mid->transform()->SetAnchoredPosition({100, 0});
                       mid->transform()->SetLocalScale({2, 2, 1});
                       r->SetParent(mid->transform(), false);
                       // Mid's scale applies to both offset and size: the lower-left corner is 10
                       // - 10 = 0 from Mid's centre at 1060, 540, and the 20 units become 40.
                       r->SetAnchoredPosition({10, 10});
                       r->SetSizeDelta({20, 20});
                   },
                   {{{1060, 540}, {1060, 580}, {1100, 580}, {1100, 540}}}}),
    [](const ::testing::TestParamInfo<CornerCase>& i) {
        std::string n = i.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "top-right pivot
        // scaled" becomes top_right_pivot_scaled. The cast matters because isalnum is undefined
        // for most negative values.
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using RectMath = UiWorld;

TEST_F(RectMath, LocalAndAnchoredPositionAgreeForCentredAnchors) {
    GameObject* g = Box("R", nullptr, {960, 540}, {50, 50});
    g->transform()->SetAnchoredPosition({-30, 12});
    EXPECT_EQ(g->transform()->localPosition().xy(), (Vector2{-30, 12}));
    g->transform()->SetLocalPosition({7, 8, 0});
    EXPECT_EQ(g->transform()->anchoredPosition(), (Vector2{7, 8}));
}

TEST_F(RectMath, ConversionsFollowTheCanvasScale) {
    Screen::SetSize(960, 540);  // scale factor 0.5: one screen pixel is two canvas units
    world.Step();
    GameObject* a = Box("A", nullptr, {960, 540}, {200, 100});
    GameObject* b = Box("B", a, {1000, 560}, {40, 20});
    // Pixel 490, 275 is world 980, 550, which is 20, 10 from A's centre.
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(a->transform(), {490, 275});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 20, 1e-3);
    EXPECT_NEAR(local->y, 10, 1e-3);
    // A is 200 units or 100 pixels wide, so its right edge lies 50 pixels from its centre at 480.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(a->transform(), {480 + 49, 270}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(a->transform(), {480 + 51, 270}));
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint({1000, 560, 0}), (Vector2{500, 280}));
    auto bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(a->transform(), b->transform());
    ASSERT_TRUE(bounds);
    // B's lower-left corner is 1000 - 20, 560 - 10, measured here from A's centre at 960, 540.
    EXPECT_NEAR(bounds->x, 20, 1e-3);
    EXPECT_NEAR(bounds->y, 10, 1e-3);
    EXPECT_NEAR(bounds->width, 40, 1e-3);
    // A collapsed rect has no local space; asking is safe.
    a->transform()->SetLocalScale({0, 1, 1});
    // B is a child of A, so A's zero x scale leaves B without an inverse transform as well.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(b->transform(), {490, 275}));
    Screen::SetSize(1920, 1080);
}

TEST_F(RectMath, ScalerMatchesWidthOrHeightInLogSpace) {
    CanvasScaler s;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({1920, 1080}), 1);
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({960, 1080}), 0.5f);  // match width
    s.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({960, 1080}), 1);
    s.SetMatchWidthOrHeight(0.5f);
    // The width ratio is 2 and the height ratio 0.5; their base-2 logarithms, 1 and -1, average to
    // 0, and 2 to the power 0 is 1. A plain average would give 1.25.
    EXPECT_NEAR(s.ScaleFactorFor({3840, 540}), 1, 1e-5);  // twice as wide, half as high
    // The layers cover the screen in canvas units whatever its shape.
    Screen::SetSize(2400, 1080);
    world.Step();
    Rect r = RectTransformUtility::WorldBounds(canvas->transform());
    // The canvas matches the width, so the scale is 2400 / 1920 = 1.25 and the canvas measures
    // 1920 x 864 units.
    EXPECT_NEAR(r.width, 2400 / (2400.0f / 1920), 1e-2);
    EXPECT_NEAR(r.height, 1080 / (2400.0f / 1920), 1e-2);
    EXPECT_EQ(r.min(), (Vector2{0, 0}));
    Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace engine::uitest
