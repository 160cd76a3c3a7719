// The preferences store and atomic writes, through the frame loop.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

class Prefs : public ::testing::Test {
protected:
    // The preferences are reached through static calls and outlive a test. Reload drops what an
    // earlier test held, so the next read comes from this world's folder.
    void SetUp() override {
        engine::InstallStorage(world.engine());
        PlayerPrefs::Reload();
    }
    std::string File() const { return PlayerPrefs::FilePath(); }
    engine::testing::TestWorld world;
};

TEST_F(Prefs, ValuesSurviveARestartByType) {
    // The lowest int, written as a subtraction because 2147483648 does not fit an int and the
    // plain literal would have a wider type.
    PlayerPrefs::SetInt("Gold", -2147483647 - 1);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    PlayerPrefs::SetString("Name", "小红");
    PlayerPrefs::SetString("Gone", "x");
    PlayerPrefs::DeleteKey("Gone");
    // The frame's end writes the file; Reload then drops the values in memory, so the checks below
    // see what was stored.
    world.Step();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "小红");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // A key read as another type gives the default, and a missing key stays missing.
    EXPECT_EQ(PlayerPrefs::GetInt("Name", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    // Neither the read as a wrong type nor the missing key may log a warning.
    EXPECT_FALSE(world.LogHas("PlayerPrefs", engine::LogLevel::Warning));
}

TEST_F(Prefs, WrittenAtTheEndOfTheFrameNotBefore) {
    PlayerPrefs::SetInt("n", 1);
    EXPECT_FALSE(fs::exists(File()));
    world.Step();
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(PlayerPrefs::dirty());
}

TEST(StorageFlush, FocusLossPauseAndQuitWriteAtOnce) {
    struct Case {
        const char* name;
        void (*event)(engine::Engine&);
    } cases[] = {
        {"focus lost", [](engine::Engine& e) { e.SetFocus(false); }},
        {"paused", [](engine::Engine& e) { e.SetPaused(true); }},
        {"quit", [](engine::Engine& e) { e.Shutdown(); }},
    };
    // Each case gets a world of its own, since an event such as Shutdown ends the engine. No frame
    // is stepped, so the files can only come from the event.
    for (const auto& c : cases) {
        engine::testing::TestWorld w;
        engine::InstallStorage(w.engine());
        // Storing the case's name means that a value left over from the case before cannot pass
        // the check.
        PlayerPrefs::SetString("k", c.name);
        engine::SaveFile::Default().SetString("k", c.name);
        ASSERT_FALSE(fs::exists(PlayerPrefs::FilePath())) << c.name;
        c.event(w.engine());
        EXPECT_TRUE(fs::exists(PlayerPrefs::FilePath())) << c.name;
        EXPECT_TRUE(fs::exists(engine::SaveFile::Default().path())) << c.name;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetString("k"), c.name);
    }
}

TEST_F(Prefs, DamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
    for (int round = 1; round <= 2; ++round) {
        std::string garbage = "{\"values\": {\"Gold\": " + std::to_string(round);  // cut off
        ASSERT_TRUE(engine::WriteFileAtomic(File(), garbage));
        PlayerPrefs::Reload();
        // Reload only forgets; the file is read by the next Get. Clearing the log here therefore
        // still catches the error from that read.
        engine::Log::Clear();
        // The default 5 must come back although the cut-off text already shows a number for Gold.
        EXPECT_EQ(PlayerPrefs::GetInt("Gold", 5), 5);
        EXPECT_TRUE(world.LogHas("damaged preferences file", engine::LogLevel::Error));
        // Each damaged file gets its own name; an earlier one is never overwritten.
        std::string aside = File() + ".damaged-" + std::to_string(round);
        std::string kept;
        ASSERT_TRUE(engine::ReadWholeFile(aside, kept)) << aside;
        EXPECT_EQ(kept, garbage);
        // The damaged file was moved, not copied, so its old name is free for the next write.
        EXPECT_FALSE(fs::exists(File()));
    }
    PlayerPrefs::SetInt("Gold", 9);
    world.Step();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 9);
}

// A process killed at any moment of a write loop leaves a file that reads back whole.
TEST_F(Prefs, KillDuringWritesLeavesTheLastWholeFile) {
    // The delays let the kill land at different points of the loop.
    for (int delayMs : {0, 3, 17, 40}) {
        PlayerPrefs::Reload();
        // The child sends one byte once round 0 has saved both stores. The parent blocks on it, so
        // there is a whole file to find even with a delay of 0.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The long value makes each write bigger, giving the kill more chance to hit in the
            // middle of one.
            std::string pad(20000, 'x');
            for (int i = 0;; ++i) {
                if (i == 1 && ::write(ready[1], "1", 1) != 1) ::_exit(4);  // one whole write is on disk
                PlayerPrefs::SetInt("n", i);
                PlayerPrefs::SetString("pad", pad + std::to_string(i));
                engine::SaveFile::Default().SetInt("n", i);
                engine::SaveFile::Default().SetString("pad", pad);
                // A failed save leaves with code 3 and a failed pipe write with 4. Either is a
                // normal exit, so the WIFSIGNALED check below fails and prints the status.
                if (!PlayerPrefs::Save() || !engine::SaveFile::Default().Flush()) ::_exit(3);
            }
        }
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(useconds_t(delayMs) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        engine::Log::Clear();
        // The parent has its own copy of both stores. Reloading makes it read the files the child
        // left.
        PlayerPrefs::Reload();
        engine::SaveFile::Default().Reload();
        EXPECT_GE(PlayerPrefs::GetInt("n", -1), 0);
        // A stored pad has at least 20001 characters, 20000 plus the digits of i, so a shortened
        // one fails.
        EXPECT_EQ(PlayerPrefs::GetString("pad").size() > 20000, PlayerPrefs::HasKey("pad"));
        EXPECT_GE(engine::SaveFile::Default().GetInt("n", -1), 0);
        EXPECT_FALSE(world.LogHas("damaged", engine::LogLevel::Error)) << "after " << delayMs << " ms";
    }
}

TEST(AtomicFile, AFailedWriteKeepsThePreviousFileAndSaysWhy) {
    engine::testing::TestWorld world;
    std::string path = world.dataDir() + "/target.txt";
    ASSERT_TRUE(engine::WriteFileAtomic(path, "old"));
    // The file-size limit makes the write itself fail half-way (root ignores permissions, limits it cannot).
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child so that it ends with that process. SIGXFSZ is ignored because
    // its default action would kill the child, while ignoring it makes the write return an error.
    // The limit is 10 bytes and the text has 1000. The result travels back as the exit code.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::string error;
        bool ok = engine::WriteFileAtomic(path, std::string(1000, 'n'), &error);
        ::_exit(!ok && error.rfind("write:", 0) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string now;
    ASSERT_TRUE(engine::ReadWholeFile(path, now));
    EXPECT_EQ(now, "old");
    // No temporary file is left behind.
    int files = 0;
    // Adds one for each regular file; only target.txt may remain.
    for (auto& e : fs::directory_iterator(world.dataDir())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);

    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(world.dataDir() + "/no/such/folder/x", "x", &error));
    // Searching with rfind from position 0 matches only at the start, so the error must begin with
    // the step that failed. Missing parent folders are not created.
    EXPECT_EQ(error.rfind("open:", 0), 0u) << error;
}

}  // namespace
