/*
 * Makes the data folder, holds a lock on it for this process and clears out what interrupted
 * writes left there. The lock's descriptor and folder name are process-wide state, so one folder
 * is held at a time. The cleanup runs only once the lock is won, since otherwise it could delete a
 * temporary file that another running copy is still writing. Apart from that, a small reporter
 * limits how often failing writes are logged.
 */
#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// The descriptor of the held lock, or -1 when none is held. It is not guarded against use from
// several threads.
int& LockFd() {
    static int fd = -1;
    return fd;
}
std::string& LockedDir() {
    static std::string dir;
    return dir;
}
}  // namespace

bool CreatePrivateFolder(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    // An empty path counts as success and creates nothing.
    if (dir.empty()) return true;
    fs::path target(dir);
    // Each missing component is made 0700 (no umask games with create_directories).
    fs::path built;
    for (const auto& part : target) {
        built /= part;
        if (built == built.root_path() || part.empty()) continue;
        // EEXIST also covers a component that is a plain file; the stat after the loop catches
        // that for the last one.
        if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
        if (error) *error = "cannot create folder " + built.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = "cannot create folder " + dir + ": not a folder";
        return false;
    }
    return true;
}

bool PrepareDataFolder(const std::string& dir, std::string* error) {
    if (!CreatePrivateFolder(dir, error)) return false;
    // Asking again for the folder already held succeeds at once. Opening and locking the file a
    // second time would clash with the process's own flock.
    if (LockFd() >= 0 && LockedDir() == dir) return true;
    // The old folder is let go before the new one is tried, so a failure below leaves no lock
    // held.
    ReleaseDataFolder();
    std::string lock = dir + "/.lock";
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + lock + ": " + std::strerror(errno);
        return false;
    }
    // flock: the lock ends with the process however it ends, so a killed game never leaves it stuck.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno before the message is built.
        int e = errno;
        ::close(fd);
        if (error) {
            *error = e == EWOULDBLOCK
                         ? "another copy of the game is already running on the data folder " + dir +
                               "; close it first (or start this one with another --data-dir)"
                         : "cannot lock the data folder " + dir + ": " + std::strerror(e);
        }
        return false;
    }
    LockFd() = fd;
    LockedDir() = dir;
    if (int n = RemoveLeftoverTemporaries(dir))
        Log::Info("data folder: removed " + std::to_string(n) + " temporary file(s) of interrupted writes");
    return true;
}

void ReleaseDataFolder() {
    // Closing the descriptor drops the flock; the lock file itself stays.
    if (LockFd() >= 0) ::close(LockFd());
    LockFd() = -1;
    LockedDir().clear();
}

int RemoveLeftoverTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    // Symlinks are not followed: only what really lies in the folder goes.
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    // An error while walking ends the cleanup early, whereas an error on a single entry, kept in
    // sec, only skips that entry.
    for (; !ec && it != end; it.increment(ec)) {
        if (it.depth() > 8) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code sec;
        if (!it->is_regular_file(sec) || it->is_symlink(sec)) continue;
        if (!IsTemporaryName(it->path().filename().string())) continue;
        if (fs::remove(it->path(), sec)) ++removed;
    }
    return removed;
}

void WriteFailureReport::Failed(const std::string& message) {
    // With failures at 10, 20 and 71 seconds, the first is logged, the second counted, and the
    // third logged with "1 more failure(s)".
    double now = Time::realtimeSinceStartup();
    // A clock that went back (a new engine in the same process) counts as a new run.
    if (failing_ && now >= lastReport_ && now - lastReport_ < 60.0) {
        ++suppressed_;
        return;
    }
    std::string text = message;
    if (suppressed_ > 0) text += " (" + std::to_string(suppressed_) + " more failure(s) since the last report)";
    Log::Error(text);
    failing_ = true;
    lastReport_ = now;
    suppressed_ = 0;
}

}  // namespace engine
