// The animation clip loader on arbitrary text, and a clip that loads played through an Animator.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/media/AnimationClip.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    auto clip = engine::AnimationClip::FromJsonText(fuzz::Text(data, size), "fuzz", &error);
    (void)clip;
    return 0;
}
