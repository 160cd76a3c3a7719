// Lifecycle through the frame loop: wake on creation (or first activation), Start before the first Update,
// OnDestroy at the frame's end with Refs empty after, and work added during a phase waiting for the next pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorldFixture;

namespace {
// One list shared by all recorders, so the order of events across different components can be
// compared and not just the order within one.
std::vector<std::string> g_events;

struct Recorder : Component {
    std::string tag;
    // Lets a test run its own code in the middle of the Update phase, for example to destroy or
    // add objects there.
    std::function<void(Recorder&)> onUpdate;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Rec(const char* what) { g_events.push_back(tag + "." + what); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    // The event is recorded before the callback runs, so an Update whose callback throws still
    // appears in the list.
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

struct LifecycleTest : TestWorldFixture {
    void SetUp() override { g_events.clear(); }
    // Hands over the events and leaves the list empty, so each expectation covers only what
    // happened since the previous Take. Calling it without using the result discards the setup
    // events.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, AwakeOnCreationStartBeforeFirstUpdateDestroyAtFrameEnd) {
    auto* g = GameObject::Create("A");
    g->AddComponent<Recorder>("a");
    // Both hooks run inside AddComponent, before any frame has been stepped.
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"a.Update"}));

    // A Ref does not keep its object alive; it turns empty once the object is freed, which makes
    // it the probe for when that happens.
    Ref<GameObject> ref(g);
    Destroy(g);
    Destroy(g);  // twice is harmless
    EXPECT_TRUE(ref);  // usable and findable until the frame ends
    EXPECT_EQ(world.Find("A"), g);
    EXPECT_TRUE(g->IsDestroyPending());
    world.Step();
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));  // no Update once destroyed
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateStaysUsableUntilFrameEnd) {
    // Victim is created before Killer and so updates first. Its Update is therefore already
    // recorded when Killer destroys it in the same frame.
    auto* victim = GameObject::Create("Victim");
    auto* vr = victim->AddComponent<Recorder>("v");
    auto* killer = GameObject::Create("Killer")->AddComponent<Recorder>("k");
    world.Step();
    Take();
    Ref<Recorder> ref(vr);
    bool stillReadable = false;
    killer->onUpdate = [&](Recorder&) {
        Destroy(victim);
        // Evaluated right after Destroy, still inside the Update phase, so it covers the object,
        // its component and its transform while destruction is pending.
        stillReadable = ref && ref->tag == "v" && victim->transform() != nullptr;
    };
    world.Step();
    EXPECT_TRUE(stillReadable);
    EXPECT_EQ(Take(), (V{"v.Update", "k.Update", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenGetOnDestroyBeforeTheirParent) {
    auto* p = GameObject::Create("P");
    p->AddComponent<Recorder>("p");
    auto* c = GameObject::Create("C", p);
    c->AddComponent<Recorder>("c");
    GameObject::Create("G", c)->AddComponent<Recorder>("g");
    Take();
    Destroy(p);
    world.Step();
    // Disabling runs from the parent down and destroying from the deepest child up, so a parent's
    // OnDestroy comes after those of its children. No Start or Update appears, because the tree
    // was destroyed before its first frame.
    EXPECT_EQ(Take(), (V{"p.OnDisable", "c.OnDisable", "g.OnDisable", "g.OnDestroy", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, CreatedInactiveWakesOnFirstActivationOnly) {
    auto* g = GameObject::Create("A");
    // Deactivated before the component is added; otherwise Awake and OnEnable would run inside
    // AddComponent.
    g->SetActive(false);
    g->AddComponent<Recorder>("a");
    world.Step();
    EXPECT_TRUE(Take().empty());
    g->SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update"}));
    g->SetActive(false);
    world.Step();
    g->SetActive(true);
    world.Step();
    // The step taken while inactive adds nothing. The second activation brings OnEnable and Update
    // but neither Awake nor Start, as those ran the first time round.
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReparentingFollowsActivation) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p);
    c->AddComponent<Recorder>("c");
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    Take();
    p->SetActive(false);
    // The parent's state reaches the child through activeInHierarchy, while the child's own flag
    // stays set. That flag is why reactivating the parent enables the child again.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    p->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));
    // The child's own flag is not touched here. Moving under an inactive parent disables it, and
    // moving out to the root enables it, just as if the flag had changed.
    c->SetParent(off);
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    c->SetParent(nullptr);
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndToggleRunsHooks) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>("a");
    world.Step();
    Take();
    r->SetEnabled(false);
    world.Step();
    r->SetEnabled(true);
    world.Step();
    // The step between the two calls leaves no Update. Start is not repeated either, since it ran
    // in the first frame.
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    auto* host = GameObject::Create("Host");
    auto* r = host->AddComponent<Recorder>("h");
    world.Step();
    Take();
    r->onUpdate = [host](Recorder& self) {
        host->AddComponent<Recorder>("n");
        self.onUpdate = nullptr;
    };
    world.Step();
    // The new component wakes at once inside the running Update, but it is not updated in the pass
    // that is already under way.
    EXPECT_EQ(Take(), (V{"h.Update", "n.Awake", "n.OnEnable"}));
    world.Step();
    // Pending Starts run before any Update of the frame, so n.Start precedes h.Update even though
    // h is the older component.
    EXPECT_EQ(Take(), (V{"n.Start", "h.Update", "n.Update"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    auto* bad = GameObject::Create("Bad")->AddComponent<Recorder>("b");
    GameObject::Create("Good")->AddComponent<Recorder>("g");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Take();
    world.Step();
    // Bad's Update throws, yet Good's still runs in the same frame.
    EXPECT_EQ(Take(), (V{"b.Start", "g.Start", "b.Update", "g.Update"}));
    EXPECT_TRUE(Log::Contains("Update", LogLevel::Error));
    // The entry gives the hook, the name of the object and the exception's text, which is enough
    // to find the failing component.
    EXPECT_TRUE(Log::Contains("'Bad' threw: boom", LogLevel::Error));
}

TEST_F(LifecycleTest, ComponentDestroyAloneAndTheTransformIsRefused) {
    auto* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    Take();
    // The transform belongs to its object for life. The request is refused with an error, and the
    // last check shows it is still there.
    Destroy(g->transform());
    EXPECT_TRUE(Log::Contains("cannot be destroyed on its own", LogLevel::Error));
    // Destroying a component leaves its object in place. The component goes through the same
    // OnDisable and OnDestroy at the end of the frame.
    Destroy(r);
    world.Step();
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(g->transform(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateFreesAtOnceAndDestroyInOnDestroyFinishesThisFrame) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    Ref<GameObject> ra(a);
    DestroyImmediate(a);
    // No step has been taken, so the object was freed within the call itself.
    EXPECT_FALSE(ra);
    Take();

    // An OnDestroy that destroys another object: both are gone when the frame ends.
    struct Chain : Component {
        GameObject* next = nullptr;
        // Marks another object while the frame's destroy pass is already running. One step must
        // free both, so that pass has to pick up objects added to it on the way.
        void OnDestroy() override { Destroy(next); }
    };
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    first->AddComponent<Chain>()->next = second;
    Ref<GameObject> r1(first), r2(second);
    Destroy(first);
    world.Step();
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r2);
}

TEST_F(LifecycleTest, DestroyListenersHearEveryMarkedObject) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p);
    std::vector<Object*> heard;
    int id = world.scene().AddDestroyListener([&](Object* o) { heard.push_back(o); });
    Destroy(p);
    // The callback holds a reference to the local list, while the world belongs to the fixture and
    // outlives this function. It must be removed before the list goes out of scope.
    world.scene().RemoveDestroyListener(id);
    EXPECT_NE(std::find(heard.begin(), heard.end(), p), heard.end());
    // No step has run, so listeners are told when Destroy is called. The child's transform shows
    // that they hear about components of descendants as well as the object passed in.
    EXPECT_NE(std::find(heard.begin(), heard.end(), c->transform()), heard.end());
}
