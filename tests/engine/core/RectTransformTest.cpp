// Rect layout against the parent (anchors, pivot, offsets, edges), local/world matrices and world corners.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Tolerance for results that pass through matrix or angle arithmetic in float.
constexpr float kEps = 1e-3f;
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
}

struct RectTest : engine::testing::TestWorldFixture {
    GameObject* parent = nullptr;
    void SetUp() override {
        parent = GameObject::Create("P", nullptr);
        parent->transform()->SetSizeDelta({400, 200});  // rect (-200, -100) .. (200, 100) around the world origin
    }
    // Each call adds a new rect under the same parent, so a check starts from default anchors,
    // pivot and scale and not from earlier edits.
    RectTransform* Child() { return GameObject::Create("C", parent)->transform(); }
};
}  // namespace

TEST_F(RectTest, LayoutCases) {
    // The first five vectors are inputs. The rect is measured from the pivot, localPos is where
    // the pivot lies in the parent, and bl and tr are world corners, equal to parent coordinates
    // because the parent sits unrotated at the origin.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect rect;
        Vector2 localPos, bl, tr;
    };
    // Size is the span between the anchors plus the size delta: the stretched case has 400 - 20 =
    // 380 by 200 - 10 = 190, so a centred pivot puts its corner at (-190, -95). In the top-right
    // case the pivot lies at (200, 100) + (-5, -5) = (195, 95), and the 40 by 40 rect reaches down
    // and left from there to (155, 55).
    const Case cases[] = {
        {"centred default", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {-50, -50, 100, 100}, {0, 0},
         {-50, -50}, {50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0},
         {-190, -95}, {190, 95}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {0, 0, 50, 30}, {-190, -80},
         {-190, -80}, {-140, -50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {-40, -40, 40, 40}, {195, 95},
         {155, 55}, {195, 95}},
        {"stretched row at the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 30}, {-200, -30, 400, 30}, {0, 90},
         {-200, 60}, {200, 90}},
    };
    for (const auto& c : cases) {
        RectTransform* rt = Child();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.pos);
        rt->SetSizeDelta(c.size);
        EXPECT_EQ(rt->rect(), c.rect) << c.name;
        ExpectNear(rt->localPosition().xy(), c.localPos, c.name);
        auto w = rt->GetWorldCorners();
        // Corners 0 and 2 are bottom left and top right, which fix the whole rectangle while
        // nothing is rotated.
        ExpectNear(w[0], c.bl, c.name);
        ExpectNear(w[2], c.tr, c.name);
    }
}

TEST_F(RectTest, WorldCornersFollowRotationAndScaleInBlTlTrBrOrder) {
    RectTransform* rt = Child();
    rt->SetSizeDelta({100, 50});
    // Positive angles turn counter-clockwise, taking (x, y) to (-y, x). The bottom left (-50, -25)
    // therefore lands on (25, -50). The corners keep their names from before the turn.
    rt->SetLocalRotation(90);
    auto w = rt->GetWorldCorners();
    ExpectNear(w[0], {25, -50}, "BL");
    ExpectNear(w[1], {-25, -50}, "TL");
    ExpectNear(w[2], {-25, 50}, "TR");
    ExpectNear(w[3], {25, 50}, "BR");

    // The half size of (50, 25) doubles to (100, 50) around the new centre (1000, 500), giving
    // (900, 450) and (1100, 550). The inverse takes the latter back to (50, 25).
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetAnchoredPosition({1000, 500});
    rt->SetLocalRotation(0);
    w = rt->GetWorldCorners();
    ExpectNear(w[0], {900, 450}, "scaled BL");
    ExpectNear(w[2], {1100, 550}, "scaled TR");
    ExpectNear(rt->worldToLocal().Apply({1100, 550}), {50, 25}, "inverse");
    EXPECT_NEAR(rt->lossyScale().x, 2, kEps);

    // A scale of zero on x flattens the rect to a line, so there is no inverse and the matrix says
    // so through its flag.
    parent->transform()->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rt->worldToLocal().invertible);  // a collapsed axis cannot be hit
}

TEST_F(RectTest, RotationReadsBackInZeroTo360) {
    RectTransform* rt = Child();
    // Whole turns are added or removed until the angle is in [0, 360): 450 - 360 = 90, and -720.5
    // + 1080 = 359.5. A full 360 reads back as 0.
    const std::pair<float, float> cases[] = {{-90, 270}, {450, 90}, {360, 0}, {0, 0}, {-720.5f, 359.5f}};
    for (auto [set, read] : cases) {
        rt->SetLocalRotation(set);
        EXPECT_NEAR(rt->localRotation(), read, kEps) << set;
    }
    parent->transform()->SetLocalRotation(300);
    rt->SetLocalRotation(90);
    // World rotation adds the parent's and wraps too: 300 + 90 = 390, which reads as 30.
    EXPECT_NEAR(rt->rotation(), 30, kEps);
}

TEST_F(RectTest, OffsetsEdgesAndSizeEdits) {
    RectTransform* rt = Child();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // Offsets are measured from the anchored corners: (-200, -100) + (10, 20) = (-190, -80) and
    // (200, 100) + (-30, -40) = (170, 60).
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    auto w = rt->GetWorldCorners();
    ExpectNear(w[0], {-190, -80}, "offset BL");
    ExpectNear(w[2], {170, 60}, "offset TR");
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin reads back");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax reads back");

    // Axis 0 is horizontal. The anchors still span 400, so the size delta has to become -280 for
    // the width to be 120.
    rt->SetSizeWithCurrentAnchors(0, 120);
    EXPECT_NEAR(rt->rect().width, 120, kEps);

    RectTransform* e = Child();
    // Inset 10 and size 50 from the left give x from -190 to -140; inset 10 and size 30 from the
    // top give y from 60 to 90. Each call sets one axis and leaves the other alone.
    e->SetInsetAndSizeFromParentEdge(0, 10, 50);  // left
    e->SetInsetAndSizeFromParentEdge(2, 10, 30);  // top
    w = e->GetWorldCorners();
    ExpectNear(w[0], {-190, 60}, "edge BL");
    ExpectNear(w[2], {-140, 90}, "edge TR");
    e->SetInsetAndSizeFromParentEdge(1, 0, 20);  // right
    EXPECT_NEAR(e->GetWorldCorners()[2].x, 200, kEps);

    // A new pivot keeps the anchored position: the rect moves around it.
    RectTransform* p = Child();
    p->SetAnchoredPosition({10, 10});
    // With the pivot in the bottom left corner, that corner is what sits at the anchored position.
    p->SetPivot({0, 0});
    ExpectNear(p->anchoredPosition(), {10, 10}, "pivot keeps position");
    ExpectNear(p->GetWorldCorners()[0], {10, 10}, "pivot moves rect");
}

TEST_F(RectTest, SetParentKeepsWorldCornersOrLocalValues) {
    // Position, rotation and scale all differ from the identity, so keeping the corners takes new
    // values for each of them.
    parent->transform()->SetAnchoredPosition({300, 100});
    parent->transform()->SetLocalRotation(30);
    parent->transform()->SetLocalScale({2, 2, 1});
    RectTransform* rt = Child();
    rt->SetAnchoredPosition({20, 10});
    auto before = rt->GetWorldCorners();
    // True keeps the world pose by recomputing the local values for the new parent.
    rt->SetParent(nullptr, true);
    auto after = rt->GetWorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], "kept world");

    // Without keepWorld the local values stay and the world pose follows the new parent.
    Vector2 pos = rt->anchoredPosition();
    Vector3 scale = rt->localScale();
    rt->SetParent(parent->transform(), false);
    ExpectNear(rt->anchoredPosition(), pos, "local position kept");
    EXPECT_NEAR(rt->localScale().x, scale.x, kEps);
    // Whatever local scale the detaching left is multiplied by the parent's factor of 2 again.
    EXPECT_NEAR(rt->lossyScale().x, scale.x * 2, kEps);
}

TEST_F(RectTest, WorldPositionRoundTripsAndVersionsFollowParents) {
    parent->transform()->SetLocalRotation(45);
    RectTransform* rt = Child();
    // The parent is turned by 45 degrees, so the world point has to be converted into the parent's
    // space before it is stored.
    rt->SetPosition({123, -45, 0});
    ExpectNear(rt->position().xy(), {123, -45}, "world position");

    auto v = rt->version();
    parent->transform()->SetSizeDelta({500, 200});
    // The child itself was not edited. Its version must still rise when a parent changes, so that
    // a value cached against the old number can be recognised as stale.
    EXPECT_GT(rt->version(), v);
}
