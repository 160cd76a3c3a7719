// The animation state on its own: sampling, tracks, completions and events, callbacks that change the state.
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

std::string Fixture(const std::string& rel) { return SkeletonFixture(rel); }

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        data = SkeletonData::LoadFromFile(Fixture("doll/doll.json"));
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }
    // One frame as the graphic runs it.
    void Step(float dt) {
        state->Update(dt);
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
        state->DeliverEvents();
    }
    float Rot(const char* bone) { return skeleton->FindBone(bone)->rotation; }

    SkeletonDataPtr data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

}  // namespace

TEST_F(AnimationStateTest, SamplesKeysLinearSteppedLoopedAndHeld) {
    struct Case {
        const char* anim;
        bool loop;
        float time;
        const char* bone;
        float rotation;  // local rotation of the bone (setup + key value)
        float scale;     // head scale x
    };
    const Case cases[] = {
        {"Idle", true, 0.25f, "head", 5, 1},     // halfway to the 0.5 key
        {"Idle", true, 0.75f, "head", 5, 1},     // on the way back
        {"Idle", true, 1.25f, "head", 5, 1},     // second cycle wraps
        {"wave", false, 0.125f, "arm", -90 + 22.5f, 1},  // setup -90 plus half of 45
        {"wave", false, 0.2f, "head", 0, 1},     // stepped scale key holds its value to the next key
        {"wave", false, 0.3f, "head", 0, 1.2f},  // past the last scale key
        {"wave", false, 2.0f, "arm", 0, 1.2f},   // a finished one-shot holds its last frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.time));
        skeleton->SetToSetupPose();
        state->ClearTracks();
        state->SetAnimation(0, c.anim, c.loop);
        state->Update(c.time);
        state->Apply(*skeleton);
        EXPECT_NEAR(Rot(c.bone), c.rotation, 1e-3f);
        EXPECT_NEAR(skeleton->FindBone("head")->scaleX, c.scale, 1e-3f);
    }
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAtItsDuration) {
    int completes = 0;
    auto e = state->SetAnimation(0, "wave", false);
    e->Complete += [&](TrackEntry& t) {
        ++completes;
        EXPECT_EQ(&t, e.get());
    };
    Step(0.3f);
    EXPECT_EQ(completes, 0);
    Step(0.19f);
    EXPECT_EQ(completes, 0);
    Step(0.02f);  // crosses 0.5
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(e->IsComplete());
    for (int i = 0; i < 5; ++i) Step(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(state->GetCurrent(0), e);  // still current, holding its last frame
    EXPECT_NEAR(Rot("arm"), 0, 1e-3f);
}

TEST_F(AnimationStateTest, LoopCompletesEveryCycleAndEventsCarryTheirData) {
    std::vector<std::string> seen;
    auto idle = state->SetAnimation(0, "Idle", true);
    idle->Complete += [&](TrackEntry&) { seen.push_back("complete"); };
    idle->Event += [&](TrackEntry&, const EventData& ev) { seen.push_back(ev.name); };
    state->Complete += [&](TrackEntry& t) { seen.push_back("state complete " + t.animationName()); };
    Step(0.4f);
    EXPECT_TRUE(seen.empty());
    Step(0.2f);
    Step(0.5f);
    // One long frame passing two cycle ends and an event between them.
    Step(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"breath", "complete", "state complete Idle", "breath", "complete",
                                              "state complete Idle"}));

    int peak = 0;
    auto wave = state->SetAnimation(1, "wave", false);
    wave->Event += [&](TrackEntry&, const EventData& ev) {
        EXPECT_EQ(ev.name, "wave_peak");
        EXPECT_EQ(ev.intValue, 3);
        EXPECT_FLOAT_EQ(ev.floatValue, 0.5f);
        ++peak;
    };
    Step(0.25f);  // an event exactly on the frame's end is passed
    Step(0.25f);
    EXPECT_EQ(peak, 1);
}

TEST_F(AnimationStateTest, CallbackMayClearTracksAndSetTheNextAnimation) {
    // The motion-then-idle chain of the game: the completion re-dresses and starts the next step.
    auto wave = state->SetAnimation(0, "wave", false);
    int idleCompletes = 0;
    wave->Complete += [&](TrackEntry&) {
        skeleton->SetToSetupPose();
        state->ClearTracks();
        auto idle = state->SetAnimation(0, "Idle", false);
        idle->Complete += [&](TrackEntry&) { ++idleCompletes; };
    };
    Step(0.6f);
    ASSERT_TRUE(state->GetCurrent(0));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "Idle");
    EXPECT_EQ(idleCompletes, 0);  // the new entry starts from zero, not with the frame's leftover
    Step(0.99f);
    EXPECT_EQ(idleCompletes, 0);
    Step(0.02f);
    EXPECT_EQ(idleCompletes, 1);
}

TEST_F(AnimationStateTest, ClearedEntriesNeverCallBack) {
    int fired = 0;
    auto a = state->SetAnimation(0, "wave", false);
    a->Complete += [&](TrackEntry&) { ++fired; };
    state->Update(0.6f);  // completion collected...
    state->ClearTracks();  // ...and dropped
    state->DeliverEvents();
    EXPECT_EQ(fired, 0);

    // Two completions in one frame: the first callback clears, so the second never fires.
    auto t0 = state->SetAnimation(0, "wave", false);
    auto t1 = state->SetAnimation(1, "wave", false);
    std::vector<int> order;
    t0->Complete += [&](TrackEntry&) {
        order.push_back(0);
        state->ClearTracks();
    };
    t1->Complete += [&](TrackEntry&) { order.push_back(1); };
    Step(0.5f);
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_FALSE(state->GetCurrent(0));
    EXPECT_TRUE(t1->interrupted());

    // A replaced entry is dropped too.
    auto old = state->SetAnimation(0, "wave", false);
    old->Complete += [&](TrackEntry&) { ++fired; };
    state->Update(0.6f);
    state->SetAnimation(0, "Idle", true);
    state->DeliverEvents();
    EXPECT_EQ(fired, 0);
}

TEST_F(AnimationStateTest, UnknownNameOrTrackLogsAndLeavesTheTrack) {
    auto idle = state->SetAnimation(0, "Idle", true);
    EXPECT_FALSE(state->SetAnimation(0, "dance", false));
    EXPECT_TRUE(Log::Contains("Animation not found: \"dance\" in skeleton \"doll\"", LogLevel::Error));
    EXPECT_FALSE(state->AddAnimation(0, "dance", false));
    EXPECT_EQ(state->GetCurrent(0), idle);
    EXPECT_FALSE(idle->interrupted());
    EXPECT_FALSE(state->SetAnimation(-1, "Idle", true));
    EXPECT_FALSE(state->SetAnimation(AnimationState::kMaxTracks, "Idle", true));
    EXPECT_TRUE(Log::Contains("out of range", LogLevel::Error));
    EXPECT_FALSE(state->GetCurrent(5));
}

TEST_F(AnimationStateTest, TrackOneOverridesTrackZeroWhereBothAnimate) {
    state->SetAnimation(0, "Idle", true);
    Step(0.25f);
    EXPECT_NEAR(Rot("head"), 5, 1e-3f);
    EXPECT_NEAR(skeleton->FindBone("hip")->y, 40 + 2, 1e-3f);
    // Track 1 plays Idle from its own start: the head follows track 1, the hip too (same animation).
    state->SetAnimation(1, "Idle", false);
    Step(0.1f);
    EXPECT_NEAR(Rot("head"), 2, 1e-3f);
    // The wave on track 1 touches only arm and head scale: head rotation comes from track 0 again.
    state->SetAnimation(1, "wave", false);
    Step(0.125f);
    EXPECT_NEAR(Rot("head"), 9.5f, 1e-3f);  // track 0 at 0.475
    EXPECT_NEAR(Rot("arm"), -90 + 22.5f, 1e-3f);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesBackToSetupOverItsMix) {
    state->SetAnimation(0, "Idle", true);
    Step(0.5f);
    EXPECT_NEAR(Rot("head"), 10, 1e-3f);
    auto empty = state->SetEmptyAnimation(0, 0.2f);
    ASSERT_TRUE(empty);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "<empty>");
    Step(0.1f);
    // Idle at 0.6 gives 8; halfway through the mix it counts half.
    EXPECT_NEAR(Rot("head"), 4, 1e-3f);
    Step(0.1f);
    EXPECT_NEAR(Rot("head"), 0, 1e-3f);
    EXPECT_FALSE(empty->mixingFrom());
    Step(1.0f);
    EXPECT_NEAR(Rot("head"), 0, 1e-3f);
    EXPECT_NEAR(skeleton->FindBone("hip")->y, 40, 1e-3f);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsAtThePreviousEndWithLeftoverTime) {
    auto wave = state->SetAnimation(0, "wave", false);
    int waveDone = 0;
    wave->Complete += [&](TrackEntry&) { ++waveDone; };
    auto idle = state->AddAnimation(0, "Idle", true, 0.1f);
    Step(0.55f);
    EXPECT_EQ(state->GetCurrent(0), wave);
    Step(0.1f);  // 0.65: 0.05 into the idle
    EXPECT_EQ(waveDone, 1);  // the naturally ended entry still delivers its completion
    EXPECT_EQ(state->GetCurrent(0), idle);
    EXPECT_NEAR(idle->trackTime(), 0.05f, 1e-4f);
    EXPECT_NEAR(Rot("head"), 1, 1e-3f);

    // Queued after a loop: starts at the end of the running cycle.
    auto wave2 = state->AddAnimation(0, "wave", false);
    Step(0.9f);  // idle at 0.95: not yet
    EXPECT_EQ(state->GetCurrent(0), idle);
    Step(0.1f);
    EXPECT_EQ(state->GetCurrent(0), wave2);
    EXPECT_NEAR(wave2->trackTime(), 0.05f, 1e-4f);
}

TEST_F(AnimationStateTest, AttachmentKeysApplyWhenReachedAndColoursFollowTheirKeys) {
    state->SetAnimation(0, "wave", false);
    Step(0.1f);
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachment()->name(), "eyes_closed");
    // Between keys the slot keeps what it is given (a garment put in by the game stays).
    skeleton->FindSlot("eyes")->SetAttachment(nullptr);
    Step(0.1f);
    EXPECT_FALSE(skeleton->FindSlot("eyes")->attachment());
    Step(0.25f);  // 0.45: the 0.4 key
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachment()->name(), "eyes_open");
    Color torso = skeleton->FindSlot("torso")->color;
    EXPECT_NEAR(torso.g, 1 - (1 - 128 / 255.0f) * 0.9f, 1e-3f);
    EXPECT_NEAR(torso.r, 1, 1e-6f);
}

TEST_F(AnimationStateTest, CallbackThatDestroysTheStateStopsDelivery) {
    auto t0 = state->SetAnimation(0, "wave", false);
    auto t1 = state->SetAnimation(1, "wave", false);
    int second = 0;
    t0->Complete += [&](TrackEntry&) { state.reset(); };
    t1->Complete += [&](TrackEntry&) { ++second; };
    state->Update(0.5f);
    state->DeliverEvents();
    EXPECT_FALSE(state);
    EXPECT_EQ(second, 0);
}
