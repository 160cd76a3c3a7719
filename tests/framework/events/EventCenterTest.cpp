/*
 * Checks the order, identity and signature rules of the event bus, and the lazy creation and reset
 * of a singleton. The callbacks append to one shared list, so a test proves who ran, in what order
 * and with which argument by comparing that list with the expected one. The bus, the log and the
 * list outlive a single test, so the fixture empties all three before each one. The singleton test
 * stands outside the fixture and uses neither bus nor list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/singleton/Singleton.h"

using Zelt::Action;
using Zelt::EventCenter;
using Zelt::EventCenterError;

namespace {
std::vector<std::string> calls;
void First() { calls.push_back("first"); }
void Second() { calls.push_back("second"); }
void TakesInt(int v) { calls.push_back("int " + std::to_string(v)); }
void TakesBool(bool v) { calls.push_back(v ? "true" : "false"); }

// The name goes into the recorded text, so two objects bound to the same method can be told apart.
struct Listener {
    std::string name;
    void OnGold(int v) { calls.push_back(name + " " + std::to_string(v)); }
};

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventCenter::ClearForTests();
        engine::Log::Clear();
        calls.clear();
    }
};
}  // namespace

TEST_F(EventCenterTest, ListenersRunInAddOrderAndRepeatsCount) {
    EventCenter::AddListener(EventType::OnDressChange, &First);
    EventCenter::AddListener(EventType::OnDressChange, &Second);
    // Adding the same function again is not merged with the first add; it gives a second call.
    EventCenter::AddListener(EventType::OnDressChange, &First);
    EventCenter::Broadcast(EventType::OnDressChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    // One removal takes out the last occurrence only.
    calls.clear();
    // The list goes from first, second, first to first, second. Had the earliest occurrence been
    // removed, the result would be second, first.
    EventCenter::RemoveListener(EventType::OnDressChange, &First);
    EventCenter::Broadcast(EventType::OnDressChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventCenterTest, MemberCallbacksCompareByTargetAndMethod) {
    Listener a{"a"}, b{"b"};
    EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(&a, &Listener::OnGold));
    EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(&b, &Listener::OnGold));
    // This Bind builds a new callback, so the removal works only because callbacks compare by
    // object and method. The listener of b has the same method but another object, and stays.
    EventCenter::RemoveListener(EventType::OnGoldChange, Zelt::Bind(&a, &Listener::OnGold));
    EventCenter::Broadcast(EventType::OnGoldChange, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 5"}));
}

TEST_F(EventCenterTest, RemovingLastListenerDropsKeySoAnySignatureMayFollow) {
    EventCenter::AddListener(EventType::OnGoldChange, &TakesInt);
    EventCenter::RemoveListener(EventType::OnGoldChange, &TakesInt);
    EXPECT_FALSE(EventCenter::HasKey(EventType::OnGoldChange));
    EventCenter::Broadcast(EventType::OnGoldChange, 1);  // silent
    EXPECT_TRUE(calls.empty());
    // The key was int before. A bool callback is accepted only because removing the last listener
    // dropped the key and its signature with it.
    EventCenter::AddListener(EventType::OnGoldChange, &TakesBool);
    EventCenter::Broadcast(EventType::OnGoldChange, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"true"}));
}

// A broadcast works through the listeners as they stood when it began. The first one runs self and
// first while the list changes to first, second; the next one runs that new list.
TEST_F(EventCenterTest, ChangesDuringBroadcastApplyFromTheNextOne) {
    // Static, so the lambda can name it without a capture while it is still being assigned. The
    // key "self" gives the lambda an identity by which RemoveListener can find it.
    static Action<> self;
    self = Action<>::Keyed(nullptr, "self", [] {
        calls.push_back("self");
        EventCenter::RemoveListener(EventType::OnRoomChange, self);
        EventCenter::AddListener(EventType::OnRoomChange, &Second);
    });
    EventCenter::AddListener(EventType::OnRoomChange, self);
    EventCenter::AddListener(EventType::OnRoomChange, &First);
    EventCenter::Broadcast(EventType::OnRoomChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "first"}));
    calls.clear();
    EventCenter::Broadcast(EventType::OnRoomChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventCenterTest, SignatureClashesRaiseTheBusMessages) {
    EventCenter::AddListener(EventType::OnSoundStateChange, &TakesBool);
    try {
        EventCenter::AddListener(EventType::OnSoundStateChange, &TakesInt);
        FAIL() << "expected an error";
    } catch (const EventCenterError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "尝试为事件OnSoundStateChange添加不同类型的委托，当前事件所对应委托是Action<Boolean>，"
                  "要添加的委托类型为Action<Int32>");
    }
    // The refused add must leave the existing listener in place and add nothing.
    EXPECT_EQ(EventCenter::ListenerCount(EventType::OnSoundStateChange), 1u);
    try {
        // The literal 3 makes this an int broadcast, which does not match the bool listener; it
        // raises an error and is not converted.
        EventCenter::Broadcast(EventType::OnSoundStateChange, 3);
        FAIL() << "expected an error";
    } catch (const EventCenterError& e) {
        EXPECT_EQ(std::string(e.what()), "广播事件错误：事件OnSoundStateChange对应的委托有不同类型");
    }
    try {
        EventCenter::RemoveListener(EventType::OnSoundStateChange, &TakesInt);
        FAIL() << "expected an error";
    } catch (const EventCenterError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "移除监听错误：尝试为事件OnSoundStateChange移除不同类型的委托，当前委托类型为Action<Boolean>，"
                  "要移除的委托类型为Action<Int32>");
    }
}

TEST_F(EventCenterTest, RemovalFromUnknownOrEmptyKeyOnlyLogs) {
    EventCenter::RemoveListener(EventType::OnLeafChange, &TakesInt);
    EXPECT_TRUE(engine::Log::Contains("移除监听错误：没有事件码OnLeafChange"));

    // An empty callback leaves the key with an empty list, which a broadcast refuses; a removal from it logs
    // and drops the key, so the next broadcast is silent and the next add may bring any signature.
    EventCenter::AddListener(EventType::OnLeafChange, Action<int>());
    EXPECT_TRUE(EventCenter::HasKey(EventType::OnLeafChange));
    // The argument type matches the key here; the error comes from the empty list. A key that does
    // not exist is silent instead.
    EXPECT_THROW(EventCenter::Broadcast(EventType::OnLeafChange, 1), EventCenterError);
    EventCenter::RemoveListener(EventType::OnLeafChange, &TakesInt);
    EXPECT_TRUE(engine::Log::Contains("移除监听错误：事件OnLeafChange没有对应的委托"));
    EXPECT_FALSE(EventCenter::HasKey(EventType::OnLeafChange));
    EXPECT_NO_THROW(EventCenter::Broadcast(EventType::OnLeafChange, 1));
    EventCenter::AddListener(EventType::OnLeafChange, &TakesBool);
    EventCenter::Broadcast(EventType::OnLeafChange, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"true"}));
}

// Keys from two enumerations live side by side, each with its own signature: one takes no
// argument, the other an int.
TEST_F(EventCenterTest, EnumerationsAreIndependentKeys) {
    EventCenter::AddListener(Zelt::FrameEventType::OnAppHome, &First);
    EventCenter::AddListener(EventType::OnClickGachaColorItem, &TakesInt);
    EventCenter::Broadcast(Zelt::FrameEventType::OnAppHome);
    EventCenter::Broadcast(EventType::OnClickGachaColorItem, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "int 7"}));
}

namespace {
// Counts constructions across all instances, while value belongs to one instance and shows whether
// the object is a fresh one.
struct Counter {
    static inline int built = 0;
    int value = 0;
    Counter() { ++built; }
};
}  // namespace

TEST(Singletons, LazyAndResettable) {
    Counter::built = 0;
    auto& a = Zelt::SingleTon<Counter>::Instance();
    a.value = 3;
    // A second call returns the same object and builds nothing, so built stays at 1.
    EXPECT_EQ(&Zelt::SingleTon<Counter>::Instance(), &a);
    EXPECT_EQ(Counter::built, 1);
    Zelt::SingleTon<Counter>::Reset();
    // Reads through Instance() again, not through a, which refers to the dropped object. The value
    // 0 in place of 3 shows that a new object was built.
    EXPECT_EQ(Zelt::SingleTon<Counter>::Instance().value, 0);
    EXPECT_EQ(Counter::built, 2);
}
