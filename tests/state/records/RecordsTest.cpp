// The four saved record classes through the framework's record files: what is written reads back field for
// field, records the runtime's formatter wrote (the committed fixtures) read as the real classes, an older
// role without its lists reads with empty ones, and anything that is not the record asked for reads as
// nothing, never a crash. Also the game's LocalDataManager file operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>

#include "RecordConvert.h"
#include "engine/core/GameObject.h"
#include "engine/storage/AtomicFile.h"
#include "framework/storage/LocalDataManager.h"
#include "state/records/LocalDataManager.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using Files = Zelt::LocalDataManager;

// Gives each test a fresh world with the record classes registered, and helpers that put raw bytes
// where the record files look for them.
class RecordsTest : public engine::testing::TestWorldFixture {
protected:
    // The class registry is static and outlives a test, so it is emptied before registering; the
    // test that compares the whole list of names depends on that. The two folders must exist
    // before WriteBytes runs, as an output stream does not create directories.
    RecordsTest() {
        Files::ClearRecordClassesForTests();
        RegisterSavedRecordClasses();
        fs::create_directories(world.dataDir() + "/BodySave");
        fs::create_directories(world.dataDir() + "/RoomSave");
    }

    // Truncating matters because ReadBytes reuses one file name: a short stream written after a
    // long one must not keep the old tail. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the caller reads them.
    void WriteBytes(const std::string& relative, const std::string& bytes) {
        std::ofstream(world.dataDir() + "/" + relative, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Fixture(const std::string& name) {
        std::string s;
        engine::ReadWholeFile(std::string(DRESSUP_FIXTURES) + "/records/" + name, s);
        return s;
    }
    // Goes through a real file, so the bytes take the same path as a saved record. A null result
    // means they did not read as a T. Each call overwrites the previous probe.
    template <class T>
    std::unique_ptr<T> ReadBytes(const std::string& bytes) {
        WriteBytes("BodySave/probe.data", bytes);
        return Files::Instance().ReadData<T>("/BodySave/probe.data");
    }
};

// A role at the edges of what a field can hold: empty text, null text, a null list and the lowest
// finite float. Its SaveID of 3 also decides the file name, BodySave3.data.
LocalRoleData SampleRole() {
    LocalRoleData r = recordtest::Real(shapes::RoleFull());
    r.NickName = "";  // an empty text stays empty, apart from null
    r.Des.reset();
    r.selectData.reset();
    r.posX = -FLT_MAX;
    r.SaveID = 3;
    return r;
}

// The file name is the prefix, the SaveID and ".data", so the empty scene with SaveID -2 lands in
// RoomSave-2.data. Everything is saved before the first read, so a save that overwrote another
// record's file would show.
TEST_F(RecordsTest, EveryRecordReadsBackFieldForField) {
    LocalRoleData role = SampleRole();
    LocalRoomData room = recordtest::Real(shapes::RoomBig());
    // Both scenes share one prefix; different numbers keep them in separate files.
    room.SaveID = 7;
    LocalMakerRoleData stage = recordtest::Real(shapes::MakerStage());
    LocalRoomData empty;
    empty.SaveID = -2;

    ASSERT_TRUE(Files::Instance().SaveData(role, "BodySave/BodySave"));
    ASSERT_TRUE(Files::Instance().SaveData(room, "RoomSave/RoomSave"));
    ASSERT_TRUE(Files::Instance().SaveData(stage, "MakerSave"));
    ASSERT_TRUE(Files::Instance().SaveData(empty, "RoomSave/RoomSave"));

    auto r = Files::Instance().ReadData<LocalRoleData>("/BodySave/BodySave3.data");
    auto s = Files::Instance().ReadData<LocalRoomData>("/RoomSave/RoomSave7.data");
    auto m = Files::Instance().ReadData<LocalMakerRoleData>("/MakerSave0.data");
    auto e = Files::Instance().ReadData<LocalRoomData>("/RoomSave/RoomSave-2.data");
    ASSERT_TRUE(r && s && m && e);
    EXPECT_EQ(recordtest::Print(*r), recordtest::Print(role));
    EXPECT_EQ(recordtest::Print(*s), recordtest::Print(room));
    EXPECT_EQ(recordtest::Print(*m), recordtest::Print(stage));
    EXPECT_EQ(recordtest::Print(*e), recordtest::Print(empty));
    // Checked on the record itself because both prints pass through Shape, where a null and an
    // empty value confused by the conversion would look alike on both sides.
    EXPECT_EQ(r->NickName, std::optional<std::string>(""));
    EXPECT_FALSE(r->Des);
    EXPECT_FALSE(r->selectData);
    // at() throws on a list that came back too short, which fails the test instead of reading past
    // the end.
    EXPECT_EQ(s->localRoomDataItems.at(2).type, RoomMoveType::Word);
    EXPECT_EQ(m->makerRoleItems.at(3).SaveID, 4);
}

TEST_F(RecordsTest, RecordsTheRuntimesFormatterWroteReadAsTheRealClasses) {
    struct Case {
        const char* file;
        std::string print;
    };
    // The expected prints come straight from the shapes, without the game's classes or the
    // conversions.
    for (const Case& c : {Case{"role_full.bin", shapes::Print(shapes::RoleFull())},
                          Case{"room.bin", shapes::Print(shapes::RoomSmall())},
                          Case{"maker.bin", shapes::Print(shapes::MakerStage())}}) {
        SCOPED_TRACE(c.file);
        std::string bytes = Fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        std::string print;
        // The same bytes are tried as each of the three classes, and a null read leaves the print
        // alone. For room.bin the role and stage reads give nothing and the scene read sets the
        // text.
        if (auto r = ReadBytes<LocalRoleData>(bytes)) print = recordtest::Print(*r);
        if (auto r = ReadBytes<LocalRoomData>(bytes)) print = recordtest::Print(*r);
        if (auto r = ReadBytes<LocalMakerRoleData>(bytes)) print = recordtest::Print(*r);
        EXPECT_EQ(print, c.print);
    }
}

TEST_F(RecordsTest, ARoleWithoutItsListsReadsWithEmptyOnes) {
    // An older role: its class has only a few of today's members.
    nrbf::Document doc;
    nrbf::ClassInfo cls;
    cls.name = "LocalRoleData";
    cls.library = std::string(nrbf::kGameLibrary);
    // Names, types and values are matched by position: values[1] belongs to "NickName", which is
    // declared as a string.
    cls.memberNames = {"ID", "NickName", "SaveID"};
    cls.memberTypes = {nrbf::MemberType::Int32(), nrbf::MemberType::String(), nrbf::MemberType::Int32()};
    doc.root = doc.NewObject(&cls);
    doc.root->values[0] = nrbf::Value::Int32(5);
    doc.root->values[1] = doc.String("旧的");
    doc.root->values[2] = nrbf::Value::Int32(9);
    auto role = ReadBytes<LocalRoleData>(nrbf::Write(doc));
    ASSERT_TRUE(role);
    EXPECT_EQ(role->ID, 5);
    EXPECT_EQ(role->NickName, std::optional<std::string>("旧的"));
    EXPECT_EQ(role->SaveID, 9);
    // Has to come before the RoleDataIDList() call below, which creates the missing list and would
    // hide that the read left it null.
    EXPECT_FALSE(role->roleData);
    EXPECT_TRUE(role->RoleDataIDList().empty());
    EXPECT_TRUE(role->SelectData().empty());
    EXPECT_TRUE(role->DressIDList.empty());
    // The property made the list, so the record now writes an empty list where it had none.
    role->RoleDataIDList().push_back(101001);
    ASSERT_TRUE(role->roleData);
    // The id pushed through the property is found in the record's own field, so the property hands
    // out the list itself and not a copy.
    EXPECT_EQ(*role->roleData, std::vector<int>{101001});
}

// Streams that must read as no role at all.
std::vector<std::pair<std::string, std::string>> NotARole() {
    // Pairs of a label and a stream; the label goes into the failure trace.
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("a scene", shapes::WriteRecord(shapes::RoomSmall()));
    out.emplace_back("the hub stage", shapes::WriteRecord(shapes::MakerStage()));
    out.emplace_back("an empty file", "");
    // The length is given because the text contains zero bytes. Without it the string would end
    // after the first 8 of its 16 bytes.
    out.emplace_back("a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    out.emplace_back("text", "{\"NickName\": \"小红\"}");

    // Builds a stream holding one object. The class name defaults to the role's, so a case that
    // leaves it out can be refused just for its members. The object is created before fill runs,
    // because fill assigns its values by index.
    auto custom = [](std::vector<std::string> names, std::vector<nrbf::MemberType> types, auto fill,
                     std::string className = "LocalRoleData") {
        nrbf::Document doc;
        nrbf::ClassInfo cls;
        cls.name = std::move(className);
        cls.library = std::string(nrbf::kGameLibrary);
        cls.memberNames = std::move(names);
        cls.memberTypes = std::move(types);
        doc.root = doc.NewObject(doc.AddClass(cls));
        fill(doc, *doc.root);
        return nrbf::Write(doc);
    };
    // The member is a valid role field with the right type, so the class name alone has to rule it
    // out.
    out.emplace_back("another program's class",
                     custom({"ID"}, {nrbf::MemberType::Int32()}, [](nrbf::Document&, nrbf::Object& o) {
                         o.values[0] = nrbf::Value::Int32(1);
                     }, "PlayerProfile"));
    // The text "7" could be parsed as a number, but the declared member type has to match, so no
    // conversion is tried.
    out.emplace_back("an id that is text", custom({"ID", "SaveID"}, {nrbf::MemberType::String(), nrbf::MemberType::Int32()},
                                                  [](nrbf::Document& d, nrbf::Object& o) {
                                                      o.values[0] = d.String("7");
                                                      o.values[1] = nrbf::Value::Int32(1);
                                                  }));
    out.emplace_back("a colour that is a number",
                     custom({"BodyColor"}, {nrbf::MemberType::Int32()}, [](nrbf::Document&, nrbf::Object& o) {
                         o.values[0] = nrbf::Value::Int32(0xFF0000);
                     }));
    // The list is empty, so no item can give it away: the element class it declares must be enough
    // to refuse it.
    out.emplace_back("a worn list of scene items",
                     custom({"roleData"}, {nrbf::MemberType::ClassList("LocalRoomDataItem")},
                            [](nrbf::Document& d, nrbf::Object& o) {
                                o.values[0] = d.ClassList("LocalRoomDataItem", {}, 0, 0);
                            }));
    // The list is built consistently with two numbers, then its _size is raised to 5. A reader
    // that believed the size would walk three entries past the array.
    out.emplace_back("a list longer than its items",
                     custom({"DressIDList"}, {nrbf::MemberType::IntList()}, [](nrbf::Document& d, nrbf::Object& o) {
                         std::vector<std::int32_t> two{1, 2};
                         o.values[0] = d.IntList(two, 2, 2);
                         o.values[0].object->Set("_size", nrbf::Value::Int32(5));
                     }));
    // Every cut of a real role.
    std::string full = shapes::WriteRecord(shapes::RoleFull());
    // Lengths 0, 7, 14 and so on; a reader has to notice the missing end wherever it falls, inside
    // a record or between two.
    for (std::size_t n = 0; n < full.size(); n += 7) out.emplace_back("cut at " + std::to_string(n), full.substr(0, n));
    // The format closes with an end record of one byte, so here the role's data is complete and
    // just the end mark is missing. The loop above reaches this length only when it is a multiple
    // of 7.
    out.emplace_back("cut one short", full.substr(0, full.size() - 1));
    return out;
}

TEST_F(RecordsTest, ReadingAnythingButARoleAsARoleGivesNothing) {
    for (const auto& [what, bytes] : NotARole()) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ReadBytes<LocalRoleData>(bytes));
    }
    // A scene whose list holds a role is no scene either.
    nrbf::Document doc;
    // Both records are written into one document, then the scene's list is replaced. This is the
    // reverse of the empty worn list: the declared element class is right and the object inside is
    // wrong, so the reader must check the items too.
    LocalRoleData role;
    LocalRoomData room;
    doc.root = room.WriteRecord(doc);
    nrbf::Object* inner = role.WriteRecord(doc);
    doc.root->Set("localRoomDataItems", doc.ClassList("LocalRoomDataItem", std::vector<nrbf::Object*>{inner}, 4, 1));
    EXPECT_FALSE(ReadBytes<LocalRoomData>(nrbf::Write(doc)));
    EXPECT_FALSE(ReadBytes<LocalRoomData>(Fixture("truncated.bin")));
}

// One byte is damaged per pass, on a fresh copy, so damage does not add up. A crash would end the
// test program; the count just shows that not every damaged stream is accepted.
TEST_F(RecordsTest, ADamagedRoleFileNeverCrashesTheReader) {
    std::string full = shapes::WriteRecord(shapes::RoleFull());
    int read = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        std::string bytes = full;
        // XOR with a nonzero value changes the byte whatever it was: 0x00 becomes 0x5A and 0x5A
        // becomes 0x00.
        bytes[i] = char(bytes[i] ^ 0x5A);
        if (ReadBytes<LocalRoleData>(bytes)) ++read;  // a changed value may still be a role
    }
    EXPECT_LT(read, int(full.size()));
}

TEST_F(RecordsTest, GetRoleByDataReadsASavedRoleByNumberUntilItsFileIsDeleted) {
    LocalRoleData role = SampleRole();
    role.SaveID = 12;
    ASSERT_TRUE(Files::Instance().SaveData(role, "BodySave/BodySave"));
    auto read = LocalDataManager::Instance().GetRoleByData(12);
    ASSERT_TRUE(read);
    EXPECT_EQ(recordtest::Print(*read), recordtest::Print(role));
    // The first role is still held here, so the second cannot reuse its address and the comparison
    // really shows two objects.
    EXPECT_NE(LocalDataManager::Instance().GetRoleByData(12), read);  // a new object each time

    // DeleteFile takes the full path, unlike SaveData and ReadData, whose paths start at the data
    // folder.
    LocalDataManager::Instance().DeleteFile(world.dataDir() + "/BodySave/BodySave12.data");
    EXPECT_FALSE(LocalDataManager::Instance().GetRoleByData(12));
    // Deleting a file that is already gone, like reading the missing role above, must log no
    // error.
    LocalDataManager::Instance().DeleteFile(world.dataDir() + "/BodySave/BodySave12.data");
    EXPECT_TRUE(world.Errors().empty());

    // A scene saved under a role's name is no role.
    LocalRoomData room;
    // The scene is written to BodySave13.data, the name role 13 would have, so the refusal has to
    // come from the content.
    room.SaveID = 13;
    ASSERT_TRUE(Files::Instance().SaveData(room, "BodySave/BodySave"));
    EXPECT_FALSE(LocalDataManager::Instance().GetRoleByData(13));
}

// Code that counts the children right after clearing still sees the old ones; they leave the list
// when the frame is stepped. A null parent is accepted and does nothing.
TEST_F(RecordsTest, ClearChildrenDestroysEveryChildAtTheEndOfTheFrame) {
    auto* parent = engine::GameObject::Create("Scene", world.Find("CanvasRoot/Canvas"));
    for (const char* n : {"a", "b", "c"}) engine::GameObject::Create(n, parent);
    LocalDataManager::ClearChildren(parent);
    EXPECT_EQ(parent->children().size(), 3u);  // still there until the frame ends
    world.Step();
    EXPECT_TRUE(parent->children().empty());
    LocalDataManager::ClearChildren(nullptr);
}

// The field lists name every class their streams hold, so registering the records leaves none out, and each
// class description ends with the base's "SaveID".
TEST_F(RecordsTest, RegisteringTheRecordsRegistersEveryClassTheirFieldsHold) {
    // Sorted so that the order of registration does not matter. The comparison is exact, so an
    // extra class fails as well as a missing one. The item class and its enum are listed beside
    // the three records that are saved to files.
    std::vector<std::string> names = Files::RecordClasses();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LocalMakerRoleData", "LocalRoleData", "LocalRoomData",
                                               "LocalRoomDataItem", "RoomMoveType"}));
    const nrbf::ClassInfo& item = LocalRoomDataItem::Fields().Class();
    // Stops the test before the indexing below if the count is off. The twelve members are the
    // fields that Shape copies for an item, and their positions count because values are stored in
    // this order.
    ASSERT_EQ(item.memberNames.size(), 12u);
    EXPECT_EQ(item.memberNames[2], "type");
    EXPECT_EQ(item.memberTypes[2].className, "RoomMoveType");
    EXPECT_EQ(item.memberNames.back(), "SaveID");
}

}  // namespace
