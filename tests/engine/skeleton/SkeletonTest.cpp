// Skeletons over the fixture doll: world transforms, attachments from other data, setup pose.
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

std::string Fixture(const std::string& rel) { return SkeletonFixture(rel); }

// The tolerance absorbs float rounding from the rotations.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        doll = SkeletonData::LoadFromFile(Fixture("doll/doll.json"));
        hat = SkeletonData::LoadFromFile(Fixture("hat/hat.json"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(doll && hat);
    }
    SkeletonDataPtr doll, hat;
};

}  // namespace

TEST_F(SkeletonTest, WorldTransformsChainThroughParents) {
    // A new skeleton is already posed: its world positions are read without a call to
    // UpdateWorldTransform().
    Skeleton sk(doll);
    ExpectNear(sk.FindBone("head")->worldPosition(), {0, 150});
    ExpectNear(sk.FindBone("arm")->worldPosition(), {40, 110});
    EXPECT_NEAR(sk.FindBone("arm")->worldRotation(), -90, 1e-3f);

    // Turning the torso carries the head and arm with it.
    sk.FindBone("torso")->rotation = 90;
    // The rotation is a plain field, so writing it does not touch the world transforms; this call
    // carries it down to the children.
    sk.UpdateWorldTransform();
    // The torso sits at (0, 80). A quarter turn takes the head's offset (0, 70) to (-70, 0), and
    // the arm's (40, 30) to (-30, 40), which gives (-30, 120).
    ExpectNear(sk.FindBone("head")->worldPosition(), {-70, 80});
    ExpectNear(sk.FindBone("arm")->worldPosition(), {-30, 120});
    EXPECT_NEAR(sk.FindBone("arm")->worldRotation(), 0, 1e-3f);

    // The arm's region lies along its bone: 50 long from the shoulder, hanging down in the setup pose.
    Skeleton setup(doll);
    auto* arm = static_cast<const RegionAttachment*>(setup.FindSlot("arm")->attachment().get());
    auto corners = arm->LocalCorners();
    const Matrix2D& w = setup.FindBone("arm")->worldTransform();
    // Start values beyond any corner, so that the first one replaces both.
    float minY = 1e9f, maxY = -1e9f;
    for (Vector2 c : corners) {
        minY = std::min(minY, w.Apply(c).y);
        maxY = std::max(maxY, w.Apply(c).y);
    }
    EXPECT_NEAR(maxY, 110, 1e-3f);
    EXPECT_NEAR(minY, 60, 1e-3f);
}

TEST_F(SkeletonTest, AnotherDatasAttachmentIsPlacedByThisSkeletonsBone) {
    Skeleton sk(doll);
    Rect before = sk.GetBounds();
    // This index counts the hat data's slots and is good only for its own skin. The doll's slot is
    // found by name, since its slots are numbered differently.
    int hatSlot = hat->FindSlotIndex("hat");
    AttachmentPtr cap = hat->defaultSkin()->GetAttachment(hatSlot, "hat_red");
    ASSERT_TRUE(cap);
    sk.FindSlot("hat")->SetAttachment(cap);
    // The hat data puts its head at y 300 turned by 30 degrees; on the doll it sits on the doll's head:
    // centre 60 above the head bone at (0, 150), unrotated, 64 x 24.
    Rect after = sk.GetBounds();
    // 12 is half the hat's height, and the 32 below is half its width. The minimum allows for a
    // doll that already reaches further left.
    EXPECT_NEAR(after.yMax(), 150 + 60 + 12, 1e-3f);
    EXPECT_NEAR(after.xMin(), std::min(before.xMin(), -32.0f), 1e-3f);
    EXPECT_EQ(&sk.FindSlot("hat")->attachment()->data(), hat.get());
}

TEST_F(SkeletonTest, SetupPoseRestoresAttachmentsAndColours) {
    Skeleton sk(doll);
    sk.FindSlot("hat")->SetAttachment(hat->defaultSkin()->GetAttachment(hat->FindSlotIndex("hat"), "hat_red"));
    sk.FindSlot("torso")->SetAttachment(hat->defaultSkin()->GetAttachment(hat->FindSlotIndex("torso"), "shirt"));
    sk.FindSlot("eyes")->SetAttachment(nullptr);
    sk.FindSlot("head")->color = Color(1, 0, 0, 0.5f);
    sk.FindBone("head")->rotation = 45;

    sk.SetToSetupPose();
    EXPECT_FALSE(sk.FindSlot("hat")->attachment());
    EXPECT_EQ(sk.FindSlot("torso")->attachment()->name(), "torso");
    // The shirt came from other data, so the owner is checked as well as the name.
    EXPECT_EQ(&sk.FindSlot("torso")->attachment()->data(), doll.get());
    EXPECT_EQ(sk.FindSlot("eyes")->attachment()->name(), "eyes_open");
    EXPECT_EQ(sk.FindSlot("head")->color, Color::white());
    EXPECT_EQ(sk.FindBone("head")->rotation, 0);
}

TEST_F(SkeletonTest, SetAttachmentByNameChecksSlotAndSkin) {
    Skeleton sk(doll);
    EXPECT_TRUE(sk.SetAttachment("eyes", "eyes_closed"));
    EXPECT_EQ(sk.FindSlot("eyes")->attachment()->name(), "eyes_closed");
    // An empty name clears the slot and counts as success, with nothing logged.
    EXPECT_TRUE(sk.SetAttachment("eyes", ""));
    EXPECT_FALSE(sk.FindSlot("eyes")->attachment());
    EXPECT_FALSE(Log::HasErrors());
    EXPECT_FALSE(sk.SetAttachment("tail", "x"));
    // "head" is in the skin, but under another slot, so it is refused for "eyes".
    EXPECT_FALSE(sk.SetAttachment("eyes", "head"));
    // One error for each of the two refused calls; the accepted ones add none.
    EXPECT_EQ(Log::Count("Skeleton \"doll\"", LogLevel::Error), 2u);
    EXPECT_FALSE(sk.FindSlot("nope"));
    EXPECT_FALSE(sk.FindBone("nope"));
}
