// The PNG decoder on arbitrary bytes: an image or null, never a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/render/Texture.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto tex = engine::DecodePng(data, size, "fuzz");
    if (tex && tex->rgba.size() != std::size_t(tex->width) * std::size_t(tex->height) * 4) __builtin_trap();
    return 0;
}
