#pragma once
// Atomic file writes: the data goes to a temporary file beside the target, is flushed and synced, then
// renamed over the target. A failed write leaves the previous file as it was and says why.
#include <string>
#include <string_view>

namespace engine {

// Writes `data` to `path` atomically. On failure returns false and, when `error` is given, puts the
// reason there ("open: No such file or directory", ...). The previous file, if any, is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// Reads a whole regular file within the size cap (engine/core/FileRead.h). False (with the reason) when it
// cannot be opened or read, is not a regular file or is too large.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

// Moves a damaged file aside under "<path>.damaged-<n>" with the first n that is free, so nothing is
// ever overwritten. Returns the new name, or "" when the rename failed.
std::string MoveAside(const std::string& path);

}  // namespace engine
