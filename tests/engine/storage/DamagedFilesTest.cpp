// What the stores do with files that are not what they should be: special, huge, looping, deeply nested or
// partly bad files are kept aside and the game goes on; the data folder is private, locked and cleaned.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::SaveFile;

class Damaged : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InstallStorage(world.engine());
        PlayerPrefs::Reload();
        SaveFile::Default().Reload();
    }
    void TearDown() override {
        PlayerPrefs::Reload();
        SaveFile::Default().Reload();
    }
    engine::testing::TestWorld world;
};

// Puts something that is not a readable file at `path`.
using Maker = void (*)(const std::string& path);
struct Unreadable {
    const char* name;
    Maker make;
    bool (*stillThere)(const struct stat&);  // what the kept-aside name must still hold
};
const Unreadable kUnreadable[] = {
    {"sparse 64 GB file",
     [](const std::string& p) {
         int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t(64) << 30), 0);
         ::close(fd);
     },
     [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size == off_t(64) << 30; }},
    {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     [](const struct stat& st) { return S_ISFIFO(st.st_mode); }},
    {"symlink loop", [](const std::string& p) { ASSERT_EQ(::symlink(fs::path(p).filename().c_str(), p.c_str()), 0); },
     [](const struct stat& st) { return S_ISLNK(st.st_mode); }},
    {"folder", [](const std::string& p) { ASSERT_TRUE(fs::create_directory(p)); },
     [](const struct stat& st) { return S_ISDIR(st.st_mode); }},
};

// A failing read starts on defaults, keeps the original aside untouched, and the next write makes a new file
// instead of replacing it.
TEST_F(Damaged, UnreadableSaveAndPreferenceFilesAreKeptAsideAndTheGameGoesOn) {
    for (const auto& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        const std::string files[] = {SaveFile::Default().path(), PlayerPrefs::FilePath()};
        for (const auto& f : files) {
            fs::remove_all(f + ".damaged-1");
            c.make(f);
        }
        PlayerPrefs::Reload();
        SaveFile::Default().Reload();
        engine::Log::Clear();

        EXPECT_EQ(SaveFile::Default().GetInt("Gold", 3), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalOpenGameCount", 0), 0);
        EXPECT_TRUE(world.LogHas("damaged save file", engine::LogLevel::Error));
        EXPECT_TRUE(world.LogHas("damaged preferences file", engine::LogLevel::Error));
        EXPECT_TRUE(world.LogHas("kept as", engine::LogLevel::Error));

        SaveFile::Default().SetInt("Gold", 9);
        PlayerPrefs::SetInt("TotalOpenGameCount", 1);
        world.Step();
        for (const auto& f : files) {
            struct stat st {};
            ASSERT_EQ(::lstat((f + ".damaged-1").c_str(), &st), 0) << f;
            EXPECT_TRUE(c.stillThere(st)) << f;
            ASSERT_EQ(::lstat(f.c_str(), &st), 0) << f;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << f;
        }
        PlayerPrefs::Reload();
        SaveFile::Default().Reload();
        EXPECT_EQ(SaveFile::Default().GetInt("Gold"), 9);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalOpenGameCount"), 1);
        for (const auto& f : files) {
            fs::remove_all(f);
            fs::remove_all(f + ".damaged-1");
        }
    }
}

std::string Nested(int depth, const std::string& inner) {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

TEST_F(Damaged, DeeplyNestedFilesAreRefusedWithoutCrashingTheNextWrite) {
    const std::string save = R"({"values": {"ok": {"type": "int", "value": 1}, "deep": {"type": "json", "value": )" +
                             Nested(50000, "1") + "}}}";
    const std::string prefs = R"({"values": {"deep": )" + Nested(50000, "") + "}}";
    ASSERT_TRUE(engine::WriteFileAtomic(SaveFile::Default().path(), save));
    ASSERT_TRUE(engine::WriteFileAtomic(PlayerPrefs::FilePath(), prefs));
    SaveFile::Default().Reload();
    PlayerPrefs::Reload();
    EXPECT_FALSE(SaveFile::Default().HasKey("deep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("deep"));
    EXPECT_TRUE(world.LogHas("nested deeper than 32 levels", engine::LogLevel::Error));
    EXPECT_TRUE(fs::exists(SaveFile::Default().path() + ".damaged-1"));

    SaveFile::Default().SetInt("Gold", 2);
    world.Step();
    std::string written;
    ASSERT_TRUE(engine::ReadWholeFile(SaveFile::Default().path(), written));
    EXPECT_LT(written.size(), 1000u);

    // A value the reader would refuse is not written in the first place.
    nlohmann::json deep = 1;
    for (int i = 0; i < 40; ++i) deep = nlohmann::json::array({deep});
    SaveFile::Default().SetJson("tooDeep", deep);
    EXPECT_FALSE(SaveFile::Default().HasKey("tooDeep"));
    EXPECT_TRUE(world.LogHas("\"tooDeep\": the value nests deeper", engine::LogLevel::Error));
}

// One bad entry no longer costs the good ones: they stay in the running game and go into the new file, the
// original is kept aside as for any damage.
TEST_F(Damaged, ABadEntryKeepsTheGoodOnes) {
    ASSERT_TRUE(engine::WriteFileAtomic(PlayerPrefs::FilePath(), R"({"values": {
        "Gold": {"type": "int", "value": 40}, "Bad": {"type": "int", "value": "x"},
        "Name": {"type": "string", "value": "小红"}, "Worse": 7}})"));
    ASSERT_TRUE(engine::WriteFileAtomic(SaveFile::Default().path(), R"({"values": {
        "Level": {"type": "int", "value": 5}, "Broken": {"value": 1},
        "Odd": {"type": "int", "value": 6, "enc": 12}}})"));
    PlayerPrefs::Reload();
    SaveFile::Default().Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "小红");
    EXPECT_EQ(PlayerPrefs::GetInt("Bad", -1), -1);
    EXPECT_EQ(SaveFile::Default().GetInt("Level"), 5);
    EXPECT_FALSE(SaveFile::Default().HasKey("Broken"));
    EXPECT_TRUE(world.LogHas("bad entry \"Bad\"", engine::LogLevel::Error));
    EXPECT_TRUE(world.LogHas("bad entry \"Broken\"", engine::LogLevel::Error));
    EXPECT_TRUE(fs::exists(PlayerPrefs::FilePath() + ".damaged-1"));
    EXPECT_TRUE(fs::exists(SaveFile::Default().path() + ".damaged-1"));

    // A non-string "enc" beside a plain value reads as absent with a warning, with both settings.
    engine::Log::Clear();
    EXPECT_EQ(SaveFile::Default().GetInt("Odd", -3), -3);
    EXPECT_EQ(SaveFile::Default().GetInt("Odd", -3, engine::SaveSettings::Encrypted("pw")), -3);
    std::string why;
    EXPECT_FALSE(SaveFile::Default().GetJson("Odd", {}, &why));
    EXPECT_EQ(why, "no key");
    EXPECT_TRUE(world.LogHas("\"Odd\" has a damaged \"enc\" field", engine::LogLevel::Warning));
    EXPECT_FALSE(world.LogHas("Odd", engine::LogLevel::Error));

    // The good values outlive a restart, in a file that reads clean.
    world.Step();
    PlayerPrefs::Reload();
    SaveFile::Default().Reload();
    engine::Log::Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 40);
    EXPECT_EQ(SaveFile::Default().GetInt("Level"), 5);
    EXPECT_FALSE(world.LogHas("damaged", engine::LogLevel::Error));
}

TEST_F(Damaged, AFolderThatCannotBeWrittenIsReportedOnceAMinute) {
    // A file where the data folder should be: even root cannot create the folder.
    std::string blocker = world.dataDir() + "/blocked";
    ASSERT_TRUE(engine::WriteFileAtomic(blocker, "x"));
    engine::Paths::SetPersistentDataPath(blocker + "/data");
    PlayerPrefs::SetInt("n", 1);
    SaveFile::Default().SetInt("n", 1);
    engine::Log::Clear();
    world.StepSeconds(30);
    EXPECT_EQ(engine::Log::Count("PlayerPrefs: cannot write", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::Count("SaveFile: cannot write", engine::LogLevel::Error), 1u);
    world.StepSeconds(31);
    EXPECT_EQ(engine::Log::Count("PlayerPrefs: cannot write", engine::LogLevel::Error), 2u);
    EXPECT_TRUE(world.LogHas("more failure(s) since the last report", engine::LogLevel::Error));
    // Nothing was lost meanwhile: the values are still held, waiting for a folder that can be written.
    EXPECT_TRUE(PlayerPrefs::dirty());
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    engine::Paths::SetPersistentDataPath(world.dataDir());
}

TEST_F(Damaged, TheDataFolderIsPrivateLockedAndClearedOfInterruptedWrites) {
    std::string dir = world.dataDir() + "/game";
    std::string error;
    ASSERT_TRUE(engine::PrepareDataFolder(dir, &error)) << error;
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    engine::ReleaseDataFolder();  // as when the game ends

    // The next start finds what interrupted writes left behind.
    fs::create_directories(dir + "/BodySave");
    const char* leftovers[] = {"SaveFile.json.tmp-4242", "prefs.json.tmp-4242-17", "BodySave/BodySave1.data.tmp",
                               "shot.png.tmp"};
    const char* kept[] = {"SaveFile.json", "notes.tmp.txt", "BodySave/BodySave1.data", "x.tmp-abc"};
    for (auto* n : leftovers) ASSERT_TRUE(engine::WriteFileAtomic(dir + "/" + n, "half"));
    for (auto* n : kept) ASSERT_TRUE(engine::WriteFileAtomic(dir + "/" + n, "{}"));

    ASSERT_TRUE(engine::PrepareDataFolder(dir, &error)) << error;
    for (auto* n : leftovers) EXPECT_FALSE(fs::exists(dir + "/" + n)) << n;
    for (auto* n : kept) EXPECT_TRUE(fs::exists(dir + "/" + n)) << n;

    // A second copy of the game on the same folder is refused (another process: the lock is per process).
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::ReleaseDataFolder();  // the copied descriptor is the parent's lock; a new copy opens its own
        std::string why;
        bool ok = engine::PrepareDataFolder(dir, &why);
        ::_exit(!ok && why.find("another copy of the game is already running") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Files written into it are the user's alone, and a new folder below is private too.
    engine::Paths::SetPersistentDataPath(dir + "/new/inner");
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(fs::status(PlayerPrefs::FilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(dir + "/new").permissions() & fs::perms::all, fs::perms::owner_all);
    engine::ReleaseDataFolder();
}

}  // namespace
