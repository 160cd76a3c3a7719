// The bus and the singletons over engine lifetimes: listeners of freed objects, engines one after the other,
// singletons dropped while in use and torn down with their engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/singleton/Singleton.h"
#include "support/TestWorld.h"

using engine::testing::TestWorld;
using Zelt::EventCenter;

namespace {

std::vector<std::string> heard;

struct GoldView : engine::Component {
    void OnGold(int v) { heard.push_back("view " + std::to_string(v)); }
};
struct GoldNote : engine::Tracked {
    void OnGold(int v) { heard.push_back("note " + std::to_string(v)); }
};
void Always(int v) { heard.push_back("always " + std::to_string(v)); }

int WarningsNaming(const TestWorld& world, const std::string& key) {
    int n = 0;
    for (auto& e : world.log())
        if (e.level == engine::LogLevel::Warning && e.text.find(key) != std::string::npos) ++n;
    return n;
}

}  // namespace

// Each way a listener can belong to an object: destroyed without RemoveListener, it is never called again,
// one warning names the key, and the listeners around it keep their order.
TEST(BusLifetime, AListenerOfADestroyedObjectIsSkippedWithOneWarningNamingTheKey) {
    struct Case {
        const char* name;
        // Adds the doomed listener and returns what destroys its object.
        std::function<std::function<void()>()> listen;
    };
    const Case cases[] = {
        {"component member",
         [] {
             auto* view = engine::GameObject::Create("View")->AddComponent<GoldView>();
             EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(view, &GoldView::OnGold));
             return std::function<void()>([view] { engine::Destroy(view->gameObject()); });
         }},
        {"component-keyed lambda",
         [] {
             auto* view = engine::GameObject::Create("View")->AddComponent<GoldView>();
             EventCenter::AddListener(EventType::OnGoldChange,
                                      Zelt::Action<int>::Keyed(view, "gold", [view](int v) { view->OnGold(v); }));
             return std::function<void()>([view] { engine::Destroy(view->gameObject()); });
         }},
        {"tracked plain object",
         [] {
             auto note = std::make_shared<GoldNote>();
             EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(note.get(), &GoldNote::OnGold));
             return std::function<void()>([note]() mutable { note.reset(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        heard.clear();
        EventCenter::AddListener(EventType::OnGoldChange, &Always);
        auto destroy = c.listen();
        EventCenter::AddListener(EventType::OnGoldChange, &Always);
        EventCenter::Broadcast(EventType::OnGoldChange, 1);
        ASSERT_EQ(heard.size(), 3u);

        destroy();
        destroy = nullptr;
        world.Step();  // deferred destruction: the object is freed at the frame's end
        heard.clear();
        EventCenter::Broadcast(EventType::OnGoldChange, 2);
        EXPECT_EQ(heard, (std::vector<std::string>{"always 2", "always 2"}));
        EXPECT_EQ(WarningsNaming(world, "OnGoldChange"), 1);
        EXPECT_EQ(EventCenter::ListenerCount(EventType::OnGoldChange), 2u) << "the dead listener is dropped";

        EventCenter::Broadcast(EventType::OnGoldChange, 3);
        EXPECT_EQ(WarningsNaming(world, "OnGoldChange"), 1) << "named once, not at every broadcast";
    }
}

// An object destroyed by an earlier listener of the same broadcast is not called by it either.
TEST(BusLifetime, AListenerFreedDuringTheBroadcastIsSkipped) {
    TestWorld world;
    heard.clear();
    auto* view = engine::GameObject::Create("View")->AddComponent<GoldView>();
    EventCenter::AddListener(EventType::OnGoldChange,
                             Zelt::Action<int>([view](int) { engine::DestroyImmediate(view->gameObject()); }));
    EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(view, &GoldView::OnGold));
    EventCenter::Broadcast(EventType::OnGoldChange, 5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(WarningsNaming(world, "OnGoldChange"), 1);
}

TEST(BusEngines, ASecondEngineStartsWithAnEmptyBus) {
    for (int run = 0; run < 2; ++run) {
        TestWorld world;
        heard.clear();
        EXPECT_FALSE(EventCenter::HasKey(EventType::OnGoldChange)) << "run " << run;
        EventCenter::AddListener(EventType::OnGoldChange, &Always);
        EventCenter::Broadcast(EventType::OnGoldChange, run);
        EXPECT_EQ(heard, (std::vector<std::string>{"always " + std::to_string(run)}));
    }
}

namespace {
struct Tally {
    static inline int built = 0, destroyed = 0, lastValue = -1;
    int value = 0;
    Tally() { ++built; }
    ~Tally() {
        ++destroyed;
        lastValue = value;
    }
    // Drops itself and goes on using its members, as a registry released by its own handler does.
    void DropAndCount() {
        Zelt::SingleTon<Tally>::Reset();
        value += 10;
    }
};
// Uses the singleton while its object is destroyed with the engine.
struct TallyOnDestroy : engine::Component {
    void OnDestroy() override { Zelt::SingleTon<Tally>::Instance().value += 1; }
};
}  // namespace

TEST(SingletonEngines, EachEngineBuildsItsOwnInstanceAndDestroysItAfterTheScenesOnDestroy) {
    Tally::built = Tally::destroyed = 0;
    for (int run = 0; run < 2; ++run) {
        {
            TestWorld world;
            EXPECT_FALSE(Zelt::SingleTon<Tally>::HasInstance()) << "run " << run;
            Zelt::SingleTon<Tally>::Instance().value = 100;
            engine::GameObject::Create("User")->AddComponent<TallyOnDestroy>();
            EXPECT_EQ(Tally::built, run + 1);
        }
        EXPECT_EQ(Tally::destroyed, run + 1) << "gone with its engine";
        EXPECT_EQ(Tally::lastValue, 101) << "the same instance served the OnDestroy at teardown";
    }
}

TEST(SingletonEngines, ADroppedInstanceOutlivesTheCallThatDroppedItUntilTheFramesEnd) {
    Tally::built = Tally::destroyed = 0;
    TestWorld world;
    Tally& first = Zelt::SingleTon<Tally>::Instance();
    first.DropAndCount();  // writes to itself after dropping itself
    EXPECT_EQ(Tally::destroyed, 0);
    EXPECT_NE(&Zelt::SingleTon<Tally>::Instance(), &first) << "no longer reachable";
    world.Step();
    EXPECT_EQ(Tally::destroyed, 1);
    EXPECT_EQ(Tally::lastValue, 10);
}
