/*
 * Checks how tutorial step records get into and out of the GuideEvent registry, with nothing else
 * booted around it. Markers put their step in when CheckCollectState runs or when their id is
 * broadcast on EventCenter. Completion travels the other way, over MessageDispatcher, and leaves a
 * stored 0 under "GuideCollectSaveKey" plus the id. The stored flags outlast a cleared registry,
 * so the order of storing, checking and clearing decides what each expectation sees. The last test
 * uses its own world without the fixture, because it needs a scene that starts with no registry at
 * all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveFile.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/VessaData.h"
#include "support/TestWorld.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/GuideInfoCollect.h"
#include "tutorial/guide/MessageDispatcher.h"

using Zelt::EventCenter;

namespace {
class GuideRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The gacha test adds a listener and does not remove it, so each test starts by dropping
        // what an earlier one left.
        EventCenter::ClearForTests();
        RegisterTutorialComponents();
        holder = engine::GameObject::Create("GuideEvent");
        registry = holder->AddComponent<GuideEvent>();
    }
    // GuideID is set only after AddComponent has returned, so tests call CheckCollectState
    // themselves afterwards. The parent is named "Frame" because the error for a missing id quotes
    // both names.
    GuideInfoCollect* Marker(int id, const char* name = "Marker") {
        auto* parent = engine::GameObject::Create("Frame");
        auto* m = engine::GameObject::Create(name, parent)->AddComponent<GuideInfoCollect>();
        m->GuideID = id;
        return m;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (auto& [id, info] : registry->guideInfoDict) ids.push_back(id);
        return ids;
    }
    engine::testing::TestWorld world;
    // Both pointers dangle once a test destroys the holder, since the registry is a component on
    // it.
    engine::GameObject* holder = nullptr;
    GuideEvent* registry = nullptr;
};
}  // namespace

TEST_F(GuideRegistryTest, RegistryAddsReplacesAndRemoves) {
    registry->AddGuideInfoToDict(4, GuideInfo(4, nullptr));
    registry->AddGuideInfoToDict(4, GuideInfo(4, holder->transform()));
    EXPECT_EQ(registry->GetGuideInfo(4).Trans.get(), holder->transform()) << "the later record stays";
    // Neither id is registered, yet only one error follows and it names 5: removing 0 is passed
    // over silently.
    registry->RemoveGuideInfoByID(0);
    registry->RemoveGuideInfoByID(5);
    EXPECT_EQ(world.Errors().size(), 1u);
    EXPECT_TRUE(world.LogHas("5", engine::LogLevel::Error));
    EXPECT_EQ(Ids(), (std::vector<int>{4}));
    registry->RemoveGuideInfoByID(4);
    EXPECT_FALSE(registry->IsHaveGuideInfo(4));
    registry->RemoveGuideInfoByID(4);  // empty registry: ignored
    EXPECT_EQ(world.Errors().size(), 1u);

    // Unknown ids give a fresh, unregistered record; 0 is logged.
    EXPECT_EQ(registry->GetGuideInfo(8).GuideID, 8);
    EXPECT_FALSE(registry->IsHaveGuideInfo(8));
    registry->GetGuideInfo(0);
    EXPECT_TRUE(world.LogHas("没有这个教程 - 0", engine::LogLevel::Error));
}

TEST_F(GuideRegistryTest, FirstStepIsTheSmallestAndSixteenAnnouncesTheGachaAnimation) {
    // The listener is a captureless lambda turned into a plain function pointer by the unary plus,
    // so it can only reach a static. The reset below matters if the test runs again in the same
    // process.
    static int gachaOver;
    gachaOver = 0;
    EventCenter::AddListener(EventType::GachaAnimOver, +[] { ++gachaOver; });
    EXPECT_EQ(registry->GetFirstGuideID(), 0);
    registry->AddGuideInfoToDict(17, GuideInfo(17, nullptr));
    registry->AddGuideInfoToDict(16, GuideInfo(16, nullptr));
    // 17 went in before 16, so this shows the smallest id is chosen, not the earliest added.
    EXPECT_EQ(registry->GetFirstGuideID(), 16);
    EXPECT_EQ(gachaOver, 1);
    EXPECT_TRUE(world.LogHas("第一个新手引导为16，广播事件GachaAnimOver"));
    registry->AddGuideInfoToDict(3, GuideInfo(3, nullptr));
    EXPECT_EQ(registry->GetFirstGuideID(), 3);
    // With 3 registered, 16 is no longer first, so asking again does not repeat the broadcast.
    EXPECT_EQ(gachaOver, 1);
}

TEST_F(GuideRegistryTest, MarkersRegisterWhilePendingAndStoreTheirDoneFlag) {
    auto* nine = Marker(9);
    auto* nineToo = Marker(9, "Other");
    auto* ten = Marker(10);
    // A stored 0 means done. It has to be there before the check below, which then keeps 10 out,
    // while the two markers of step 9 share one entry.
    Zelt::VessaData::Instance().SetInt("GuideCollectSaveKey10", 0);
    for (auto* m : {nine, nineToo, ten}) m->CheckCollectState();
    EXPECT_EQ(Ids(), (std::vector<int>{9}));
    EXPECT_FALSE(ten->SelfActive);

    // The completion message marks every listening marker of its step done, and no other.
    MessageDispatcher::SendMessage(GuideConstClass::MsgRefrshGuideCollect, nullptr, 9);
    EXPECT_FALSE(nine->SelfActive);
    EXPECT_FALSE(nineToo->SelfActive);
    // The fallback of 1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt("GuideCollectSaveKey9", 1), 0);

    // A done marker registers only when its step is named on the bus.
    registry->ClearGuideInfoDict();
    ten->CheckCollectState();
    EXPECT_TRUE(Ids().empty());
    EventCenter::Broadcast(EventType::GuideSendGuideInfoByID, 10);
    EXPECT_EQ(Ids(), (std::vector<int>{10}));

    // Destroyed markers hear nothing more.
    engine::DestroyImmediate(nine->gameObject());
    // Two markers are still alive here but one listener is left, so being alive does not by itself
    // mean being subscribed.
    EXPECT_EQ(MessageDispatcher::ListenerCount(GuideConstClass::MsgRefrshGuideCollect), 1u);
}

TEST_F(GuideRegistryTest, MarkerWithoutAStepIdIsAnError) {
    auto* m = Marker(0, "Button");
    // With 1 stored, no done flag holds the marker back, and the missing id is the only reason it
    // stays out.
    Zelt::VessaData::Instance().SetInt("GuideCollectSaveKey0", 1);
    m->CheckCollectState();
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(world.LogHas("Button的guideId为0,请在面板上赋值，物体位于Frame", engine::LogLevel::Error));
    EventCenter::Broadcast(EventType::GuideSendGuideInfoByID, 0);
    EXPECT_TRUE(Ids().empty());
}

TEST_F(GuideRegistryTest, FinishedFlagIsReadFromTheSaveFileOnWaking) {
    EXPECT_FALSE(registry->IsFinished);
    engine::SaveFile::Default().SetBool("GuideIsFinished", true);
    // The old registry goes first, because a fresh search that finds two gives null.
    engine::DestroyImmediate(holder);
    auto* again = engine::GameObject::Create("GuideEvent")->AddComponent<GuideEvent>();
    EXPECT_TRUE(again->IsFinished);
    EXPECT_EQ(GuideEvent::Instance(), again);
}

TEST(SceneSingleton, FoundOnceAndEmptyWhenMissingOrDoubled) {
    engine::testing::TestWorld world;
    EXPECT_EQ(GuideEvent::Instance(), nullptr);
    EXPECT_EQ(GuideEvent::Instance(), nullptr);
    // A failed search is not remembered: both calls above looked again, and each logged the error.
    EXPECT_EQ(engine::Log::Count("没有全局的单利对象，返回值为Nulll", engine::LogLevel::Error), 2u);

    auto* first = engine::GameObject::Create("A")->AddComponent<GuideEvent>();
    auto* second = engine::GameObject::Create("B")->AddComponent<GuideEvent>();
    EXPECT_EQ(GuideEvent::Instance(), nullptr);
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(GuideEvent::Instance(), first);
    // Found once, kept without a new search: a second one appearing does not matter until it is gone.
    engine::GameObject::Create("C")->AddComponent<GuideEvent>();
    EXPECT_EQ(GuideEvent::Instance(), first);
    engine::DestroyImmediate(first->gameObject());
    // The kept instance is gone, so a new search runs and finds the one on "C", by now the only
    // one left.
    EXPECT_NE(GuideEvent::Instance(), nullptr);
}
