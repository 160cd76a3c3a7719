#pragma once
// The skeleton module's share of the frame (internal): graphics and bone followers are tracked per engine,
// and one hook in Phase::Animation advances every graphic, then delivers their callbacks, then moves the
// followers onto their posed bones.
namespace engine {
class SkeletonGraphic;
class BoneFollower;
}  // namespace engine

namespace engine::skeleton_frame {
void Track(SkeletonGraphic* graphic);
void Track(BoneFollower* follower);
}  // namespace engine::skeleton_frame
