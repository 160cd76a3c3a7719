// Scene tree queries and edits: paths, sibling order, reparenting, component lookups.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorldFixture;

namespace {
// Two separate component types, so that a typed lookup can be seen to pick one and skip the other.
struct Tagged : Component {
    int n = 0;
};
struct Other : Component {};
}  // namespace

using HierarchyTest = TestWorldFixture;

TEST_F(HierarchyTest, PathsAndLookups) {
    auto* root = world.Find("CanvasRoot/Canvas");
    ASSERT_NE(root, nullptr);
    auto* panel = GameObject::Create("Panel", root);
    auto* a = GameObject::Create("Item", panel);
    auto* b = GameObject::Create("Item", panel);
    auto* hidden = GameObject::Create("Hidden", b);
    // Hidden keeps its own active flag but becomes inactive through its parent, which is what the
    // name lookups below depend on.
    b->SetActive(false);

    EXPECT_EQ(panel->Path(), "CanvasRoot/Canvas/Panel");
    EXPECT_EQ(panel->Find("Item"), a);
    // The index counts from zero among siblings of the same name, so a plain "Item" means
    // "Item[0]" and "Item[2]" is past the end.
    EXPECT_EQ(panel->Find("Item[1]"), b);
    EXPECT_EQ(panel->Find("Item[1]/Hidden"), hidden);  // inactive objects are found by path
    EXPECT_EQ(panel->Find("Item[2]"), nullptr);
    EXPECT_EQ(panel->Find("Nope/Item"), nullptr);
    EXPECT_EQ(panel->Find(""), panel);
    EXPECT_EQ(world.scene().FindPath("/CanvasRoot/Canvas/Panel"), panel);
    EXPECT_EQ(FindObject("Panel"), panel);
    EXPECT_EQ(FindObject("Hidden"), nullptr);  // by name: active objects only
    // FindObject skips inactive objects even when given a full path, whereas Find on an object
    // returns them.
    EXPECT_EQ(FindObject("CanvasRoot/Canvas/Panel/Item[1]/Hidden"), nullptr);
    EXPECT_EQ(FindObject("CanvasRoot/Canvas/Panel/Item"), a);
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p);
    auto* b = GameObject::Create("B", p);
    auto* c = GameObject::Create("C", p);
    // Traced from A, B, C: moving A last gives B, C, A; index 0 restores A, B, C; moving C first
    // gives C, A, B.
    a->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{b, c, a}));
    a->SetSiblingIndex(0);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, a, b}));
    EXPECT_EQ(p->GetChild(5), nullptr);

    b->SetParent(a);
    EXPECT_EQ(b->parent(), a);
    // P loses B to A, which leaves C and A as its direct children.
    EXPECT_EQ(p->childCount(), 2);
    // Cycles are refused with a clear error and change nothing.
    a->SetParent(b);
    // B is already under A at this point, so putting A under B would close a loop. A must still
    // have P as its parent afterwards.
    EXPECT_TRUE(Log::Contains("cannot become a child of itself", LogLevel::Error));
    EXPECT_EQ(a->parent(), p);
    b->SetParent(nullptr);
    // A null parent turns the object into a scene root, added after the existing ones.
    EXPECT_EQ(world.scene().roots().back(), b);
}

TEST_F(HierarchyTest, ComponentLookupsWalkDepthFirstPreOrder) {
    auto* p = GameObject::Create("P");
    auto* c1 = GameObject::Create("C1", p);
    auto* g1 = GameObject::Create("G1", c1);
    auto* c2 = GameObject::Create("C2", p);
    auto* tp = p->AddComponent<Tagged>();
    auto* tg = g1->AddComponent<Tagged>();
    auto* tc2 = c2->AddComponent<Tagged>();
    c1->AddComponent<Other>();
    c2->SetActive(false);

    // The tree is P with C1 and C2, and G1 under C1. G1's component comes before anything in C2,
    // and C2 is left out because it is inactive; passing true brings it in at its place in the
    // walk.
    EXPECT_EQ(p->GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{tp, tg}));
    EXPECT_EQ(p->GetComponentsInChildren<Tagged>(true), (std::vector<Tagged*>{tp, tg, tc2}));
    // The upward search begins at the object itself, so G1 finds its own Tagged before P's, and
    // finds Other one level up on C1.
    EXPECT_EQ(g1->GetComponentInParent<Tagged>(), tg);
    EXPECT_NE(g1->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(p->GetComponent<Other>(), nullptr);
    EXPECT_EQ(world.scene().FindObjectOfType<Tagged>(), tp);
    EXPECT_EQ(world.scene().FindObjectsOfType<Tagged>(true).size(), 3u);
}
