// Record files against a real .NET binary formatter: Mono's, compiled and run from peer/RecordPeer.cs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "RecordShapes.h"
#include "engine/storage/AtomicFile.h"

namespace {
namespace fs = std::filesystem;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Slurp(const fs::path& p) {
    std::string s;
    engine::ReadWholeFile(p.string(), s);
    return s;
}

// Compiles the peer once for the whole test program; empty when Mono is missing.
class MonoPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Have("mcs") || !Have("mono")) return;
        dir_ = fs::temp_directory_path() / ("dressup-mono-peer-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::path source = fs::path(__FILE__).parent_path() / "peer" / "RecordPeer.cs";
        std::string cmd = "mcs -nologo -out:" + (dir_ / "DressUp.exe").string() + " " + source.string() + " > " +
                          (dir_ / "mcs.log").string() + " 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            compileError_ = Slurp(dir_ / "mcs.log");
            return;
        }
        if (Run("write " + (dir_ / "mono").string()) != 0) {
            compileError_ = "the peer could not write its records";
            return;
        }
        ready_ = true;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!Have("mcs") || !Have("mono"))
            GTEST_SKIP() << "Mono is not installed (Debian packages mono-mcs and mono-runtime; scripts/setup.sh "
                            "installs them): the record peer test cannot run";
        ASSERT_TRUE(ready_) << compileError_;
    }
    static int Run(const std::string& args) {
        std::string cmd = "mono " + (dir_ / "DressUp.exe").string() + " " + args;
        return std::system(cmd.c_str());
    }
    static std::map<std::string, std::string> DumpLines(const fs::path& out) {
        std::map<std::string, std::string> lines;
        std::istringstream in(Slurp(out));
        for (std::string line; std::getline(in, line);) {
            auto colon = line.find(": ");
            if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return lines;
    }

    static inline fs::path dir_;
    static inline bool ready_ = false;
    static inline std::string compileError_;
};

TEST_F(MonoPeer, OurReaderReadsMonoRecordsFieldForField) {
    auto reader = shapes::MakeReader();
    for (const auto& f : shapes::Fixtures()) {
        SCOPED_TRACE(f.name);
        std::string error;
        auto doc = reader.Read(Slurp(dir_ / "mono" / (f.name + ".bin")), &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(shapes::PrintDocument(*doc), f.print);
    }
}

TEST_F(MonoPeer, MonoReadsOurRecordsFieldForField) {
    fs::path ours = dir_ / "ours";
    fs::create_directories(ours);
    auto fixtures = shapes::Fixtures();
    for (const auto& f : fixtures) ASSERT_TRUE(engine::WriteFileAtomic((ours / (f.name + ".bin")).string(), f.bytes));
    ASSERT_EQ(Run("dump " + ours.string() + " " + (dir_ / "ours.txt").string()), 0);
    auto lines = DumpLines(dir_ / "ours.txt");
    for (const auto& f : fixtures) EXPECT_EQ(lines[f.name], f.print) << f.name;
}

TEST_F(MonoPeer, OurWriterLaysRecordsOutByteForByteAsMonoDoes) {
    for (const auto& f : shapes::Fixtures()) {
        std::string mono = Slurp(dir_ / "mono" / (f.name + ".bin"));
        EXPECT_TRUE(f.bytes == mono) << f.name << ": our " << f.bytes.size() << " bytes differ from Mono's "
                                     << mono.size();
    }
}

TEST_F(MonoPeer, MissingListMemberOfAnOlderShapeReadsAsEmpty) {
    auto reader = shapes::MakeReader();
    std::string error;
    auto doc = reader.Read(Slurp(dir_ / "mono" / "role_old.bin"), &error);
    ASSERT_TRUE(doc) << error;
    shapes::Role r = shapes::RoleOf(*doc->root);
    EXPECT_EQ(r.ID, 5);
    EXPECT_EQ(r.NickName, "旧的");
    EXPECT_EQ(r.SaveID, 9);
    EXPECT_FALSE(r.roleData);
    EXPECT_TRUE(r.RoleDataIDList().empty());
    EXPECT_FALSE(r.DressIDList);
}

}  // namespace
