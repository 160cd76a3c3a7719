// Skeleton exports on arbitrary text: parsed, then every animation posed on a skeleton.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

// Text that parses feeds a skeleton and an animation state built on the same data; each step
// advances the state, applies it to the skeleton, delivers events and then recomputes the world
// transforms.
DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto sd = engine::SkeletonData::Parse(fuzz::Text(data, size), "fuzz",
                                          [](const std::string&) { return nullptr; });
    if (!sd) return 0;
    engine::Skeleton skeleton(sd);
    engine::AnimationState state(sd);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    skeleton.GetBounds();
    int track = 0;
    for (const auto& anim : sd->animations()) {
        // Animations take tracks 0 to 3 in turn, so up to four play together and the fifth
        // replaces the first on track 0.
        state.SetAnimation(track++ % 4, anim.name, true);
        for (int i = 0; i < 3; ++i) {
            state.Update(0.4f);
            state.Apply(skeleton);
            state.DeliverEvents();
            skeleton.UpdateWorldTransform();
        }
    }
    skeleton.GetBounds();
    return 0;
}
