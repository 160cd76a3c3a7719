// Record files against a real .NET binary formatter: Mono's, compiled and run from peer/RecordPeer.cs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "RecordShapes.h"
#include "engine/storage/AtomicFile.h"
#include "support/MonoRecordPeer.h"

namespace {
namespace fs = std::filesystem;

using Peer = engine::testing::MonoRecordPeer;
std::string Slurp(const fs::path& p) { return Peer::Slurp(p); }

// Compiles the peer once for the whole test program; empty when Mono is missing.
class MonoPeer : public ::testing::Test {
protected:
    // The peer's state sits behind static calls, so one preparation serves each test in the suite.
    // Run and the "mono" folder depend on it having succeeded, which SetUp checks.
    static void SetUpTestSuite() { Peer::Prepare("mono-peer"); }
    static void TearDownTestSuite() { Peer::Cleanup(); }
    void SetUp() override {
        // The order matters: without Mono the test is skipped, while an installed Mono whose
        // preparation failed is a real failure and shows the reason.
        if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason << ": the record peer test cannot run";
        ASSERT_TRUE(Peer::ready()) << Peer::error();
    }
    static int Run(const std::string& args) { return Peer::Run(args); }
    // Turns the peer's "name: print" lines into a map. The split is at the first ": " only, so
    // "room: a: b" gives the key "room" and the value "a: b". Lines without the separator are
    // dropped, and a repeated name keeps its last line.
    static std::map<std::string, std::string> DumpLines(const fs::path& out) {
        std::map<std::string, std::string> lines;
        std::istringstream in(Slurp(out));
        for (std::string line; std::getline(in, line);) {
            auto colon = line.find(": ");
            if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return lines;
    }

};

TEST_F(MonoPeer, OurReaderReadsMonoRecordsFieldForField) {
    auto reader = shapes::MakeReader();
    for (const auto& f : shapes::Fixtures()) {
        SCOPED_TRACE(f.name);
        std::string error;
        auto doc = reader.Read(Slurp(Peer::dir() / "mono" / (f.name + ".bin")), &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(shapes::PrintDocument(*doc), f.print);
    }
}

TEST_F(MonoPeer, MonoReadsOurRecordsFieldForField) {
    fs::path ours = Peer::dir() / "ours";
    fs::create_directories(ours);
    auto fixtures = shapes::Fixtures();
    for (const auto& f : fixtures) ASSERT_TRUE(engine::WriteFileAtomic((ours / (f.name + ".bin")).string(), f.bytes));
    ASSERT_EQ(Run("dump " + ours.string() + " " + (Peer::dir() / "ours.txt").string()), 0);
    auto lines = DumpLines(Peer::dir() / "ours.txt");
    // Indexing the map yields an empty string for a name the peer did not dump, so a skipped
    // record shows up as a mismatch under its own name.
    for (const auto& f : fixtures) EXPECT_EQ(lines[f.name], f.print) << f.name;
}

TEST_F(MonoPeer, OurWriterLaysRecordsOutByteForByteAsMonoDoes) {
    for (const auto& f : shapes::Fixtures()) {
        std::string mono = Slurp(Peer::dir() / "mono" / (f.name + ".bin"));
        // Compared as a bool so that a failure prints the two sizes instead of raw binary.
        EXPECT_TRUE(f.bytes == mono) << f.name << ": our " << f.bytes.size() << " bytes differ from Mono's "
                                     << mono.size();
    }
}

TEST_F(MonoPeer, MissingListMemberOfAnOlderShapeReadsAsEmpty) {
    auto reader = shapes::MakeReader();
    std::string error;
    auto doc = reader.Read(Slurp(Peer::dir() / "mono" / "role_old.bin"), &error);
    ASSERT_TRUE(doc) << error;
    shapes::Role r = shapes::RoleOf(*doc->root);
    EXPECT_EQ(r.ID, 5);
    EXPECT_EQ(r.NickName, "旧的");
    EXPECT_EQ(r.SaveID, 9);
    // A member absent from the stream stays unset, which differs from a list that is present but
    // empty. RoleDataIDList() still has to give something empty here.
    EXPECT_FALSE(r.roleData);
    EXPECT_TRUE(r.RoleDataIDList().empty());
    EXPECT_FALSE(r.DressIDList);
}

}  // namespace
