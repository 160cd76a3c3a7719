#pragma once
// The persistent data folder as one running game owns it: private to the user, locked against a second
// copy of the game, and cleared of the temporary files that interrupted writes left behind.
#include <string>

namespace engine {

// Creates `dir` and any missing parents with mode 0700: the folder holds the child's names. An existing folder
// keeps its mode (it may be one the user chose, such as a shared one given with --data-dir). False with the
// reason on failure.
bool CreatePrivateFolder(const std::string& dir, std::string* error = nullptr);

// Prepares the data folder for this process: creates it private, takes its lock file ("<dir>/.lock", held
// until the process ends or ReleaseDataFolder) and then removes leftover temporary files below it. False
// with a message for the player when the folder cannot be made or another copy of the game holds the lock.
bool PrepareDataFolder(const std::string& dir, std::string* error = nullptr);
// Lets the lock go (tests; a process keeps it to its end).
void ReleaseDataFolder();

// Removes "<name>.tmp-..." files of interrupted writes below `dir`; returns how many went. Only safe while
// no other writer uses the folder (PrepareDataFolder calls it once the lock is held).
int RemoveLeftoverTemporaries(const std::string& dir);

// Reports a failing write once, then at most once a minute of real time, so a folder that cannot be written
// does not log every frame. Success re-arms it.
class WriteFailureReport {
public:
    // Logs `message` as an error unless one was logged less than a minute ago.
    void Failed(const std::string& message);
    void Succeeded() { failing_ = false; }
    int suppressed() const { return suppressed_; }

private:
    bool failing_ = false;
    double lastReport_ = 0;
    int suppressed_ = 0;
};

}  // namespace engine
