// The WAV decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/media/AudioClip.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    auto clip = engine::AudioClip::DecodeWav(data, size, "fuzz", &error);
    if (clip) {
        float sum = 0;
        for (float s : clip->samples) sum += s;  // every sample is readable
        (void)sum;
    }
    return 0;
}
