#pragma once
// The byte layout of bundle files, shared by the reader and the packer (docs/content.md, "Asset bundles").
#include <cstddef>
#include <cstdint>

namespace engine::bundle_format {

// Bytes 0-7 of a bundle file; the reader skips them unread, the packer writes these.
inline constexpr char kFileHeader[8] = {'D', 'U', 'P', 'B', 'U', 'N', 'D', 'L'};
// Start of the bundle data.
inline constexpr char kMagic[4] = {'D', 'U', 'A', 'B'};
inline constexpr std::uint32_t kVersion = 1;
// Name length, kind, meta length, data length: the least an entry can take.
inline constexpr std::size_t kMinEntrySize = 4 + 1 + 4 + 4;
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace engine::bundle_format
