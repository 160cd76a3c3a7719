/*
 * Reads whole regular files into memory under a size limit, and holds the JSON nesting check and
 * the naming rule for temporary files. Both ReadFileChecked overloads run through ReadInto, which
 * differs only in the buffer type.
 */
#include "engine/core/FileRead.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Launch.h"

namespace engine {
namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Returns true only with the complete contents in `out`; on failure `out` is empty. Each exit
// after a successful open must close the descriptor.
template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, std::string* error) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, std::string("open: ") + std::strerror(errno));
        return false;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks concern the very file being read.
    if (::fstat(fd, &st) != 0) {
        SetError(error, std::string("stat: ") + std::strerror(errno));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file");
        return false;
    }
    const std::uint64_t cap = MaxFileBytes();
    if (std::uint64_t(st.st_size) > cap) {
        ::close(fd);
        SetError(error, "too large: " + std::to_string(st.st_size) + " bytes, the limit is " + std::to_string(cap));
        return false;
    }
    // The reported size is only a hint; the loop reads until the end of the file.
    out.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A read interrupted by a signal is retried, not treated as a failure.
            if (errno == EINTR) continue;
            // The message is built before close, which may change errno.
            SetError(error, std::string("read: ") + std::strerror(errno));
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + std::size_t(n) > cap) {
            ::close(fd);
            out.clear();
            SetError(error, "too large: grew past the limit of " + std::to_string(cap) + " bytes while read");
            return false;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}
}  // namespace

std::uint64_t MaxFileBytes() {
    std::uint64_t v = Launch().maxFileBytes;
    // Zero in the launch settings selects the default limit.
    return v ? v : kDefaultMaxFileBytes;
}

bool ReadFileChecked(const std::string& path, std::string& out, std::string* error) {
    return ReadInto(path, out, error);
}
bool ReadFileChecked(const std::string& path, std::vector<std::uint8_t>& out, std::string* error) {
    return ReadInto(path, out, error);
}

// Counts brackets without validating the JSON: "[[1]]" reaches depth 2, so it passes a limit of 2
// and fails a limit of 1.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets cannot push the depth below zero.
            if (depth > 0) --depth;
        }
    }
    return true;
}

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<std::uint64_t> counter{0};
    // The process id separates processes and the counter separates calls within one: "a.json" may
    // become "a.json.tmp-4242-1".
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

bool IsTemporaryName(std::string_view name) {
    auto at = name.rfind(".tmp");
    // A name that is nothing but ".tmp" does not count.
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + 4);
    // "a.tmp" and "a.tmp-42-1" match; "a.tmp-" and "a.tmpx" do not.
    if (rest.empty()) return true;
    if (rest[0] != '-' || rest.size() == 1) return false;
    for (char c : rest.substr(1))
        if (!std::isdigit((unsigned char)c) && c != '-') return false;
    return true;
}

std::string JsonTooDeepMessage() { return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

}  // namespace engine
