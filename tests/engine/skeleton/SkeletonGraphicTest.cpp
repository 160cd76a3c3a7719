// The skeleton graphic and bone follower through the engine's frame loop, and a golden picture.
#include <gtest/gtest.h>
#include "support/Golden.h"
#include "support/Repaint.h"

#include <cstdlib>
#include <filesystem>

#include "SkeletonFixtures.h"
#include "support/TestWorld.h"

#include "engine/assets/Sprite.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectUtility.h"

using namespace engine;

namespace {

// Notes the frame of its Update and LateUpdate, so callbacks can tell where in the frame they run.
struct FrameProbe : Component {
    std::int64_t updated = -1, lateUpdated = -1;
    std::function<void()> onUpdate;
    void Update() override {
        updated = Time::frameCount();
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { lateUpdated = Time::frameCount(); }
};

// Records every draw, to check where attachments land.
struct RecordingPainter : Painter {
    struct Draw {
        const Texture* texture;
        std::vector<Vertex> vertices;
    };
    std::vector<Draw> draws;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> v, std::span<const std::uint32_t>,
                       const MaterialParams*) override {
        draws.push_back({texture, {v.begin(), v.end()}});
    }
    void DrawText(const TextLayout&, const Matrix2D&, Color) override {}
    void PushClipRect(const Rect&) override {}
    void PopClipRect() override {}
    void BeginMask() override {}
    void EndMask() override {}
    void PopMask() override {}
    void PushAlpha(float) override {}
    void PopAlpha() override {}
};

class SkeletonGraphicTest : public ::testing::Test {
protected:
    SkeletonGraphicTest() : world(Options()) {}
    static engine::testing::TestWorld::Options Options() {
        engine::testing::TestWorld::Options o;
        o.dt = 0.125f;  // exact in binary: key times are hit exactly
        return o;
    }
    void SetUp() override {
        doll = SkeletonData::LoadFromFile(SkeletonFixture("doll/doll.json"));
        hat = SkeletonData::LoadFromFile(SkeletonFixture("hat/hat.json"));
        ASSERT_TRUE(doll && hat);
        canvas = world.Find("CanvasRoot/Canvas");
        ASSERT_TRUE(canvas);
        graphic = SkeletonGraphic::NewSkeletonGraphicGameObject(doll, canvas);
        ASSERT_TRUE(graphic);
    }
    AttachmentPtr HatAttachment(const char* slot, const char* name) {
        return hat->defaultSkin()->GetAttachment(hat->FindSlotIndex(slot), name);
    }
    Vector2 BoneWorld(const char* bone) {
        return graphic->transform()->localToWorld().Apply(graphic->skeleton()->FindBone(bone)->worldPosition());
    }

    engine::testing::TestWorld world;
    SkeletonDataPtr doll, hat;
    GameObject* canvas = nullptr;
    SkeletonGraphic* graphic = nullptr;
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST_F(SkeletonGraphicTest, OneShotCompletionFiresOnceAtItsDurationAfterTheFramesUpdate) {
    auto* probe = graphic->gameObject()->AddComponent<FrameProbe>();
    std::vector<std::int64_t> fired;
    auto entry = graphic->animationState()->SetAnimation(0, "wave", false);
    entry->Complete += [&](TrackEntry&) {
        fired.push_back(Time::frameCount());
        // Delivered in the animation phase: this frame's Update and LateUpdate have run.
        EXPECT_EQ(probe->updated, Time::frameCount());
        EXPECT_EQ(probe->lateUpdated, Time::frameCount());
    };
    std::int64_t start = Time::frameCount();
    world.Step(3);  // 0.375 s
    EXPECT_TRUE(fired.empty());
    world.Step(1);  // 0.5 s: the duration
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], start + 4);
    world.Step(8);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_NEAR(graphic->skeleton()->FindBone("arm")->rotation, 0, 1e-3f);  // held on its last frame
}

TEST_F(SkeletonGraphicTest, CallbackClearingTracksAndSettingIdleTakesEffectInTheSameFrame) {
    graphic->skeleton()->FindSlot("hat")->SetAttachment(HatAttachment("hat", "hat_red"));
    int idleLoops = 0;
    auto wave = graphic->animationState()->SetAnimation(0, "wave", false);
    wave->Complete += [&](TrackEntry&) {
        graphic->skeleton()->SetToSetupPose();
        graphic->animationState()->ClearTracks();
        auto idle = graphic->animationState()->SetAnimation(0, "Idle", true);
        idle->Complete += [&](TrackEntry&) { ++idleLoops; };
    };
    world.Step(4);
    // The frame's pose is the idle's first frame, not the wave's last (arm back at its setup -90).
    EXPECT_NEAR(graphic->skeleton()->FindBone("arm")->rotation, -90, 1e-3f);
    EXPECT_FALSE(graphic->skeleton()->FindSlot("hat")->attachment());  // the garment went with the setup pose
    EXPECT_EQ(graphic->animationState()->GetCurrent(0)->animationName(), "Idle");
    world.Step(8);
    EXPECT_EQ(idleLoops, 1);
    world.Step(8);
    EXPECT_EQ(idleLoops, 2);
}

TEST_F(SkeletonGraphicTest, ClearedTracksNeverDeliverTheirPendingCallbacks) {
    int fired = 0;
    auto* probe = graphic->gameObject()->AddComponent<FrameProbe>();
    auto wave = graphic->animationState()->SetAnimation(0, "wave", false);
    wave->Complete += [&](TrackEntry&) { ++fired; };
    world.Step(3);
    // Cleared in the very frame in which the wave would have completed.
    probe->onUpdate = [&] { graphic->animationState()->ClearTracks(); };
    world.Step(1);
    probe->onUpdate = nullptr;
    world.Step(8);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(graphic->animationState()->GetCurrent(0));
}

TEST_F(SkeletonGraphicTest, AnotherDatasAttachmentIsDrawnInThisSkeletonsPose) {
    graphic->transform()->SetAnchoredPosition({100, -50});
    graphic->transform()->SetLocalScale({2, 2, 1});
    graphic->skeleton()->FindSlot("hat")->SetAttachment(HatAttachment("hat", "hat_red"));
    graphic->animationState()->SetAnimation(0, "Idle", true);
    world.Step(2);  // 0.25 s: head turned by 5 degrees, hip raised by 2

    RecordingPainter painter;
    graphic->Draw(painter);
    const Texture* hatTexture =
        static_cast<const RegionAttachment&>(*HatAttachment("hat", "hat_red")).sprite->texture.get();
    const RecordingPainter::Draw* hatDraw = nullptr;
    for (auto& d : painter.draws)
        if (d.texture == hatTexture) hatDraw = &d;
    ASSERT_TRUE(hatDraw);
    ASSERT_EQ(hatDraw->vertices.size(), 4u);
    // Expected: the hat's own region (centre 60 up, 64 x 24) on the doll's head bone, then the graphic.
    Matrix2D toWorld = graphic->transform()->localToWorld() * graphic->skeleton()->FindBone("head")->worldTransform();
    Vector2 centre{0, 0};
    for (auto& v : hatDraw->vertices) centre += v.position * 0.25f;
    ExpectNear(centre, toWorld.Apply({0, 60}));
    ExpectNear(hatDraw->vertices[1].position, toWorld.Apply({-32, 72}));  // top-left
    // The head bone is the doll's: 2 + 40 + 40 + 70 above the root, not the hat data's 300.
    ExpectNear(graphic->skeleton()->FindBone("head")->worldPosition(), {0, 152});
    // Draw order is the doll's slot order: the hat is drawn last.
    EXPECT_EQ(hatDraw, &painter.draws.back());
}

TEST_F(SkeletonGraphicTest, SlotColoursTintWhatTheSlotShows) {
    graphic->skeleton()->FindSlot("head")->color = Color(1, 0, 0, 0.5f);
    graphic->SetColor(Color(1, 1, 1, 0.5f));
    RecordingPainter painter;
    graphic->Draw(painter);
    const Texture* headTexture = graphic->skeleton()->FindSlot("head")->attachment()
        ? static_cast<const RegionAttachment&>(*graphic->skeleton()->FindSlot("head")->attachment()).sprite->texture.get()
        : nullptr;
    int seen = 0;
    for (auto& d : painter.draws)
        for (auto& v : d.vertices) {
            bool head = d.texture == headTexture;
            EXPECT_EQ(v.color, head ? Color(1, 0, 0, 0.25f) : Color(1, 1, 1, 0.5f));
            seen += head;
        }
    EXPECT_EQ(seen, 4);
}

TEST_F(SkeletonGraphicTest, HitTestsByTheSetupBounds) {
    // The rect is fitted to the setup pose: x from -30 to 48 (arm), y from 40 (torso bottom) to 205 (head).
    Rect r = graphic->transform()->rect();
    EXPECT_NEAR(r.width, 78, 1e-3f);
    EXPECT_NEAR(r.height, 165, 1e-3f);
    graphic->transform()->SetAnchoredPosition({0, 0});
    auto screen = [&](Vector2 local) {
        return RectTransformUtility::WorldToScreenPoint(graphic->transform()->localToWorld().Apply(local));
    };
    EXPECT_TRUE(graphic->Raycast(screen({0, 150})));     // the head
    EXPECT_TRUE(graphic->Raycast(screen({45, 70})));     // the hanging arm
    EXPECT_FALSE(graphic->Raycast(screen({0, 215})));    // above the head
    EXPECT_FALSE(graphic->Raycast(screen({-40, 100})));  // left of the torso
    EXPECT_FALSE(graphic->Raycast(screen({0, 30})));     // below it
}

TEST_F(SkeletonGraphicTest, BoneFollowerSitsOnItsBoneAfterEachFrameAndFollowsAChangedBone) {
    graphic->transform()->SetAnchoredPosition({200, 100});
    graphic->transform()->SetLocalScale({1.5f, 1.5f, 1});
    graphic->animationState()->SetAnimation(0, "Idle", true);
    GameObject* spawn = GameObject::Create("Spawn", graphic->gameObject());
    auto* follower = spawn->AddComponent<BoneFollower>();
    follower->skeletonGraphic = graphic;
    spawn->transform()->SetLocalScale({1, 1, 1});
    spawn->transform()->SetLocalPosition({0, 0, 0});
    ASSERT_TRUE(follower->SetBone("role"));
    ExpectNear(spawn->transform()->position().xy(), BoneWorld("role"));

    for (int i = 0; i < 3; ++i) {
        world.Step(1);
        ExpectNear(spawn->transform()->position().xy(), BoneWorld("role"));
    }
    // The head moves with the idle (hip up and down, head turning); the follower goes with it.
    ASSERT_TRUE(follower->SetBone("head"));
    ExpectNear(spawn->transform()->position().xy(), BoneWorld("head"));
    Vector2 before = spawn->transform()->position().xy();
    world.Step(1);
    ExpectNear(spawn->transform()->position().xy(), BoneWorld("head"));
    EXPECT_GT(Vector2::Distance(before, spawn->transform()->position().xy()), 0.5f);
    EXPECT_NEAR(spawn->transform()->rotation(), WrapAngle(graphic->skeleton()->FindBone("head")->worldRotation()), 1e-2f);

    // A bone the skeleton lacks: logged, the object stays where it was.
    Vector2 at = spawn->transform()->position().xy();
    EXPECT_FALSE(follower->SetBone("tail"));
    EXPECT_TRUE(world.LogHas("bone \"tail\" not found", LogLevel::Error));
    world.Step(2);
    ExpectNear(spawn->transform()->position().xy(), at);
}

TEST_F(SkeletonGraphicTest, UnknownAnimationLeavesTheTrackAndIsLogged) {
    auto idle = graphic->animationState()->SetAnimation(0, "Idle", true);
    EXPECT_FALSE(graphic->animationState()->SetAnimation(0, "jump", false));
    EXPECT_TRUE(world.LogHas("Animation not found: \"jump\"", LogLevel::Error));
    world.Step(2);
    EXPECT_EQ(graphic->animationState()->GetCurrent(0), idle);
}

TEST_F(SkeletonGraphicTest, InstantiatedCopySharesTheDataAndPlaysOnItsOwn) {
    RegisterSkeletonComponents();
    graphic->startingAnimation = "Idle";
    GameObject* copy = Instantiate(graphic->gameObject(), canvas);
    ASSERT_TRUE(copy);
    auto* g2 = copy->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(g2 && g2->skeleton());
    EXPECT_EQ(g2->skeletonData(), doll);
    EXPECT_NE(g2->skeleton(), graphic->skeleton());
    ASSERT_TRUE(g2->animationState()->GetCurrent(0));
    EXPECT_EQ(g2->animationState()->GetCurrent(0)->animationName(), "Idle");
    EXPECT_FALSE(graphic->animationState()->GetCurrent(0));
    EXPECT_TRUE(ComponentRegistry::Has("SkeletonGraphic"));
    EXPECT_TRUE(ComponentRegistry::Has("BoneFollower"));
}

TEST_F(SkeletonGraphicTest, RendersAPosedDressedSkeletonLikeTheGoldenImage) {
    // Idle on track 0 and the wave over it on track 1, at a fixed time, wearing the hat data's shirt and hat.
    graphic->skeleton()->FindSlot("hat")->SetAttachment(HatAttachment("hat", "hat_red"));
    graphic->skeleton()->FindSlot("torso")->SetAttachment(HatAttachment("torso", "shirt"));
    graphic->skeleton()->FindSlot("head")->color = Color(1, 0.8f, 0.8f, 1);
    graphic->animationState()->SetAnimation(0, "Idle", true);
    graphic->animationState()->SetAnimation(1, "wave", false);
    world.Step(2);  // 0.25 s

    auto target = Texture::Create(120, 160, "skeleton golden");
    SoftwarePainter painter(*target);
    Rect bounds = RectTransformUtility::WorldBounds(graphic->transform());
    Rect view{bounds.center().x - 90, bounds.y - 15, 180, 240};  // 3:4 like the target
    painter.SetWorldToPixel(SoftwarePainter::MapRectToTarget(view, target->width, target->height));
    painter.Begin(Color(0.9f, 0.95f, 1, 1));
    graphic->Draw(painter);
    auto picture = UnpremultipliedCopy(*target);

    namespace fs = std::filesystem;
    engine::testing::ExpectMatchesGolden(*picture, SkeletonFixture("golden_doll.png"), "skeleton_doll.png");
}

// The golden doll waving and changing clothes: each frame repainted only where it changed equals the whole one.
TEST_F(SkeletonGraphicTest, RepaintsOfTheDollWhereItChangedEqualWholeFrames) {
    graphic->animationState()->SetAnimation(0, "Idle", true);
    graphic->animationState()->SetAnimation(1, "wave", true);
    world.Step();
    Rect bounds = RectTransformUtility::WorldBounds(graphic->transform());
    Rect view{bounds.center().x - 90, bounds.y - 15, 180, 240};
    int partial = engine::testing::ExpectRepaintsMatchWholeFrames(
        120, 160, SoftwarePainter::MapRectToTarget(view, 120, 160), Color(0.9f, 0.95f, 1, 1),
        [&](Painter& p) { graphic->Draw(p); },
        [&](std::mt19937& rng) {
            switch (rng() % 4) {
            case 0: world.Step(); break;
            case 1:
                graphic->skeleton()->FindSlot("hat")->SetAttachment(rng() % 2 ? HatAttachment("hat", "hat_red") : nullptr);
                break;
            case 2: graphic->skeleton()->FindSlot("head")->color = Color(1, float(rng() % 100) / 100, 0.8f, 1); break;
            default: break;
            }
        },
        40, 11);
    EXPECT_GT(partial, 5);
}

// Engines one after the other: each tracks its own graphics; a second engine poses and delivers once a frame.
TEST(SkeletonEngines, EachEngineAdvancesOnlyItsOwnGraphics) {
    auto doll = SkeletonData::LoadFromFile(SkeletonFixture("doll/doll.json"));
    ASSERT_TRUE(doll);
    Ref<SkeletonGraphic> first;
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestWorld::Options o;
        o.dt = 0.125f;
        engine::testing::TestWorld world(o);
        auto* graphic = SkeletonGraphic::NewSkeletonGraphicGameObject(doll, world.Find("CanvasRoot/Canvas"));
        int completions = 0;
        graphic->animationState()->SetAnimation(0, "wave", false)->Complete += [&](TrackEntry&) { ++completions; };
        world.Step(3);
        EXPECT_EQ(completions, 0) << "run " << run;
        world.Step(1);  // 0.5 s: the duration, reached once a frame
        EXPECT_EQ(completions, 1) << "run " << run;
        if (run == 0) first = graphic;
    }
    EXPECT_FALSE(first);
}
