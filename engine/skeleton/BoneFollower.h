#pragma once
// Keeps its object on a named bone of a skeleton graphic: after the graphics have been posed in the frame's
// animation phase, the object's world position (and, with followBoneRotation, its rotation) is set to the
// bone's. Changing the bone takes a re-initialisation, which also places the object at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Bone;
class SkeletonGraphic;

class BoneFollower : public Component {
public:
    std::string_view TypeName() const override { return "BoneFollower"; }

    Ref<SkeletonGraphic> skeletonGraphic;
    std::string boneName;
    bool followBoneRotation = true;
    // Also take the bone's world scale as the object's local scale.
    bool followLocalScale = false;

    // Binds to the graphic and bone (by name). False, with a logged error, when the graphic has no skeleton
    // or the bone does not exist; the object then stays where it is.
    bool Initialize();
    // Shorthand: set the bone name and re-initialise.
    bool SetBone(std::string name);
    // The bound bone, or null.
    Bone* bone() const;
    bool valid() const { return bone() != nullptr; }

    // Moves the object onto the bone (the animation phase calls it every frame).
    void UpdatePosition();

    void OnEnable() override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<BoneFollower>& Fields();
    const PropertyListBase* Properties() const override;

private:
    Ref<SkeletonGraphic> boundGraphic_;
    const void* boundSkeleton_ = nullptr;  // the skeleton the bone belongs to (re-initialised graphics differ)
    Bone* bone_ = nullptr;
    struct Attempt {
        const void* graphic = nullptr;
        const void* skeleton = nullptr;
        std::string bone;
    } tried_;
};

}  // namespace engine
