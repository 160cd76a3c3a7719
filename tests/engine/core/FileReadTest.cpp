// Reading outside files: only regular files within the size cap; JSON no deeper than 32 levels; the log keeps a bounded window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "engine/core/FileRead.h"
#include "engine/core/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

// Builds balanced arrays, so Nested(2) is "[[]]" and the depth is exactly the argument.
std::string Nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

TEST(FileRead, OnlyRegularFilesWithinTheCapAreRead) {
    engine::testing::TestWorld world;
    const std::string d = world.dataDir();
    std::string text, why;
    {
        int fd = ::open((d + "/ok").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::write(fd, "hello", 5), 5);
        ::close(fd);
    }
    ASSERT_TRUE(engine::ReadFileChecked(d + "/ok", text, &why)) << why;
    EXPECT_EQ(text, "hello");

    ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0600), 0);
    // The link points at itself, so resolving it fails with the system's error about too many
    // levels of symbolic links.
    ASSERT_EQ(::symlink("loop", (d + "/loop").c_str()), 0);
    fs::create_directory(d + "/dir");
    {
        int fd = ::open((d + "/sparse").c_str(), O_WRONLY | O_CREAT, 0600);
        // Sets a length of 64 GiB without writing data, so the file takes almost no disk space.
        // The cast comes before the shift because 64 << 30 does not fit in an int.
        ASSERT_EQ(::ftruncate(fd, off_t(64) << 30), 0);
        ::close(fd);
    }
    const std::pair<const char*, const char*> refused[] = {
        {"/fifo", "not a regular file"},   // would block for ever on a plain open
        {"/loop", "symbolic links"},
        {"/dir", "is a directory"},
        {"/sparse", "too large"},          // refused before any allocation
        {"/missing", "No such file"},
    };
    for (const auto& [name, reason] : refused) {
        // Starts from old content, so the emptiness check below proves that a refused read clears
        // the output and does not just leave it alone.
        text = "stale";
        EXPECT_FALSE(engine::ReadFileChecked(d + name, text, &why)) << name;
        EXPECT_NE(why.find(reason), std::string::npos) << name << ": " << why;
        EXPECT_TRUE(text.empty()) << name;
    }

    // The cap is a setting.
    engine::Launch().maxFileBytes = 4;
    // "hello" is 5 bytes, one over the cap of 4, and the same file was read without trouble under
    // the earlier cap.
    EXPECT_FALSE(engine::ReadFileChecked(d + "/ok", text, &why));
    EXPECT_NE(why.find("the limit is 4"), std::string::npos) << why;
    // Zero selects the built-in default; it does not mean that nothing may be read.
    engine::Launch().maxFileBytes = 0;
    EXPECT_EQ(engine::MaxFileBytes(), engine::kDefaultMaxFileBytes);
}

TEST(FileRead, DepthLimitCountsOnlyRealNesting) {
    // 32 levels is the last accepted depth and 33 the first refused one, which pins the limit from
    // both sides.
    EXPECT_TRUE(engine::JsonDepthWithin(Nested(32)));
    EXPECT_FALSE(engine::JsonDepthWithin(Nested(33)));
    // None of these braces is closed, so the answer depends on how deep the text opens and not on
    // whether it is balanced.
    EXPECT_FALSE(engine::JsonDepthWithin(std::string(100000, '{')));
    // Brackets inside strings (and escaped quotes) are text, not nesting.
    EXPECT_TRUE(engine::JsonDepthWithin("{\"a\": \"" + std::string(100, '[') + "\\\"[[[\"}"));
}

TEST(FileRead, ADeepTemplateIsRefusedBeforeItIsBuilt) {
    engine::testing::TestWorld world;
    nlohmann::json parsed;
    // The outer object adds one level to the 100000 arrays. Parse must return false with a logged
    // reason and not exhaust the stack in a recursive descent.
    EXPECT_FALSE(engine::Template::Parse("{\"a\": " + Nested(100000) + "}", "Prefabs/Deep", parsed));
    EXPECT_TRUE(world.LogHas("\"Prefabs/Deep\": malformed JSON: nested deeper than 32 levels", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Template::Parse(R"({"name": "Ok", "children": [{"name": "A"}]})", "Prefabs/Ok", parsed));
}

TEST(Log, KeepsABoundedWindowAndRemembersDroppedErrors) {
    engine::Log::Clear();
    engine::Log::Error("first");
    // Three times the window's size is enough to push "first" out, while the error flag has to
    // outlast the entry that set it.
    for (std::size_t i = 0; i < 3 * engine::Log::kMaxEntries; ++i) engine::Log::Info("line");
    // The log may run up to a quarter over kMaxEntries, so the bound checked here is 1.25 times
    // that size and not the exact figure.
    EXPECT_LE(engine::Log::Entries().size(), engine::Log::kMaxEntries + engine::Log::kMaxEntries / 4);
    EXPECT_FALSE(engine::Log::Contains("first"));
    EXPECT_TRUE(engine::Log::HasErrors());  // the headless runner still fails a run that logged one
    engine::Log::Clear();
    EXPECT_FALSE(engine::Log::HasErrors());
}

}  // namespace
