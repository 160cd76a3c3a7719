#pragma once
// Reading files that come from outside the program (the data folder, the content pack, bundles, scripts).
// Every such read goes through here, so a named pipe, a device, a symlink loop or a huge (sparse) file
// gives a clear error instead of a hang, a throw or an allocation without bound.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The default cap on one file read from outside: far above any real save, table, bundle or picture.
inline constexpr std::uint64_t kDefaultMaxFileBytes = 256ull << 20;
// JSON read from data files and content nests at most this deep (the record reader has the same limit).
inline constexpr int kMaxJsonDepth = 32;

// The cap in force (the launch setting `maxFileBytes`, `--max-file-mb`).
std::uint64_t MaxFileBytes();

// Reads a whole regular file of at most MaxFileBytes(). False with the reason ("not a regular file",
// "too large: ...", "open: Too many levels of symbolic links", ...) otherwise. Never throws, never blocks
// on a pipe.
bool ReadFileChecked(const std::string& path, std::string& out, std::string* error = nullptr);
bool ReadFileChecked(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr);

// True when no array or object in `text` nests deeper than `maxDepth` (strings are skipped; malformed
// text is left for the parser to refuse).
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);
// A temporary name beside `path` for one write: "<path>.tmp-<pid>-<n>", n counting this process's writes,
// so two writes of one target (two threads, a write during a write) never share a file.
std::string TemporaryNameFor(const std::string& path);
// True for names TemporaryNameFor (and older writers, "<name>.tmp" / "<name>.tmp-<pid>") give.
bool IsTemporaryName(std::string_view fileName);

// The message readers log for text that fails JsonDepthWithin.
std::string JsonTooDeepMessage();

}  // namespace engine
