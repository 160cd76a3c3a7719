// The game's record classes against a real .NET binary formatter: Mono's, running the storage tests' peer
// (tests/engine/storage/peer/RecordPeer.cs, which declares the same four classes). Records our classes write
// through the record files are read by Mono with every field equal (and laid out byte for byte as Mono lays
// them out), and records Mono writes are read by our classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "RecordConvert.h"
#include "engine/storage/AtomicFile.h"
#include "framework/storage/LocalDataManager.h"
#include "support/MonoRecordPeer.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using Files = Zelt::LocalDataManager;

using Peer = engine::testing::MonoRecordPeer;
std::string Slurp(const fs::path& p) { return Peer::Slurp(p); }

class MonoRecords : public engine::testing::TestWorldFixture {
protected:
    static void SetUpTestSuite() { Peer::Prepare("mono-records"); }
    static void TearDownTestSuite() { Peer::Cleanup(); }
    void SetUp() override {
        if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason;
        ASSERT_TRUE(Peer::ready()) << Peer::error();
        Files::ClearRecordClassesForTests();
        RegisterSavedRecordClasses();
    }
    static int Run(const std::string& args) { return Peer::Run(args); }

    // Reads Mono's file `name` through the record files as a T and prints it; "nothing" when it does not read.
    template <class T>
    std::string ReadMono(const std::string& name) {
        fs::copy_file(Peer::dir() / "mono" / (name + ".bin"), fs::path(world.dataDir()) / (name + ".data"),
                      fs::copy_options::overwrite_existing);
        auto r = Files::Instance().ReadData<T>("/" + name + ".data");
        return r ? recordtest::Print(*r) : "nothing";
    }

};

TEST_F(MonoRecords, OurClassesReadWhatMonoWrote) {
    EXPECT_EQ(ReadMono<LocalRoleData>("role_full"), shapes::Print(shapes::RoleFull()));
    EXPECT_EQ(ReadMono<LocalRoleData>("role_nulls"), shapes::Print(shapes::RoleNulls()));
    EXPECT_EQ(ReadMono<LocalRoomData>("room"), shapes::Print(shapes::RoomSmall()));
    EXPECT_EQ(ReadMono<LocalRoomData>("room_big"), shapes::Print(shapes::RoomBig()));
    EXPECT_EQ(ReadMono<LocalRoomData>("room_empty"), shapes::Print(shapes::RoomEmpty()));
    EXPECT_EQ(ReadMono<LocalMakerRoleData>("maker"), shapes::Print(shapes::MakerStage()));
    // A scene read as a role, and a role as the hub stage, give nothing.
    EXPECT_EQ(ReadMono<LocalRoleData>("room"), "nothing");
    EXPECT_EQ(ReadMono<LocalMakerRoleData>("role_full"), "nothing");

    // An older role without its later lists: the properties give empty ones.
    fs::copy_file(Peer::dir() / "mono" / "role_old.bin", fs::path(world.dataDir()) / "old.data");
    auto old = Files::Instance().ReadData<LocalRoleData>("/old.data");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->ID, 5);
    EXPECT_EQ(old->NickName, std::optional<std::string>("旧的"));
    EXPECT_EQ(old->SaveID, 9);
    EXPECT_TRUE(old->RoleDataIDList().empty());
    EXPECT_TRUE(old->SelectData().empty());
}

TEST_F(MonoRecords, MonoReadsWhatOurClassesWroteFieldForFieldAndByteForByte) {
    fs::path ours = Peer::dir() / ("ours-" + std::to_string(::getpid()));
    fs::create_directories(ours);
    std::map<std::string, std::string> expected;
    auto save = [&](const auto& record, const std::string& name, const std::string& prefix) {
        ASSERT_TRUE(Files::Instance().SaveData(record, prefix));
        fs::path file = Files::FileFor(prefix, record.SaveID);
        fs::copy_file(file, ours / (name + ".bin"), fs::copy_options::overwrite_existing);
        expected[name] = recordtest::Print(record);
        EXPECT_TRUE(Slurp(file) == Slurp(Peer::dir() / "mono" / (name + ".bin"))) << name << " is laid out otherwise than Mono's";
    };
    fs::create_directories(world.dataDir() + "/BodySave");
    fs::create_directories(world.dataDir() + "/RoomSave");
    save(recordtest::Real(shapes::RoleFull()), "role_full", "BodySave/BodySave");
    save(recordtest::Real(shapes::RoleNulls()), "role_nulls", "BodySave/BodySave");
    save(recordtest::Real(shapes::RoomSmall()), "room", "RoomSave/RoomSave");
    save(recordtest::Real(shapes::RoomBig()), "room_big", "RoomSave/RoomSave");
    save(recordtest::Real(shapes::MakerStage()), "maker", "MakerSave");
    LocalRoomData empty;
    empty.SaveID = 1;  // room_empty has SaveID 0 like the stage; a number of its own keeps the files apart
    ASSERT_TRUE(Files::Instance().SaveData(empty, "RoomSave/RoomSave"));
    fs::copy_file(Files::FileFor("RoomSave/RoomSave", 1), ours / "room_empty.bin");
    expected["room_empty"] = recordtest::Print(empty);

    ASSERT_EQ(Run("dump " + ours.string() + " " + (ours / "dump.txt").string()), 0);
    std::map<std::string, std::string> lines;
    std::istringstream in(Slurp(ours / "dump.txt"));
    for (std::string line; std::getline(in, line);)
        if (auto colon = line.find(": "); colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
    for (const auto& [name, print] : expected) EXPECT_EQ(lines[name], print) << name;
}

}  // namespace
