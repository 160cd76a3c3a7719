// The record codec on its own: our writer and reader agree, real formatter output reads, damaged input is
// refused with a reason and never crashes.
#include <gtest/gtest.h>

#include <thread>

#include "RecordShapes.h"
#include "engine/storage/AtomicFile.h"

namespace {
using engine::nrbf::Document;
using engine::nrbf::Object;
using engine::nrbf::Reader;

// Uses EXPECT because the ASSERT macros need a function returning void. If the read fails, the
// test goes on with whatever the string holds, and the file name is already reported.
std::string Fixture(const std::string& name) {
    std::string s;
    EXPECT_TRUE(engine::ReadWholeFile(std::string(DRESSUP_FIXTURES) + "/records/" + name, s)) << name;
    return s;
}

TEST(Nrbf, EveryShapeRoundTripsThroughWriterAndReader) {
    auto reader = shapes::MakeReader();
    for (const auto& f : shapes::Fixtures()) {
        SCOPED_TRACE(f.name);
        std::string error;
        auto doc = reader.Read(f.bytes, &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(shapes::PrintDocument(*doc), f.print);
        // What we read, written again, is the same stream.
        EXPECT_TRUE(engine::nrbf::Write(*doc) == f.bytes);
    }
}

// Files written by the runtime's own formatter (kept in the fixtures so this runs without Mono too).
TEST(Nrbf, ReadsFilesTheRuntimeFormatterWrote) {
    auto reader = shapes::MakeReader();
    // The expected text is printed from shapes built in code, so the files are checked against
    // values and not against a stored dump.
    struct Case {
        const char* file;
        std::string print;
    } cases[] = {
        {"role_full.bin", shapes::Print(shapes::RoleFull())},
        {"room.bin", shapes::Print(shapes::RoomSmall())},
        {"maker.bin", shapes::Print(shapes::MakerStage())},
    };
    for (const auto& c : cases) {
        std::string error;
        auto doc = reader.Read(Fixture(c.file), &error);
        ASSERT_TRUE(doc) << c.file << ": " << error;
        EXPECT_EQ(shapes::PrintDocument(*doc), c.print) << c.file;
    }
}

TEST(Nrbf, LongNullRunsAndSharedEmptyArraysKeepTheirShape) {
    shapes::Room room;
    room.localRoomDataItems = shapes::ItemList::Added({shapes::MakeItem(1, 2, 2, 7, "x", 1, false, "x", 0, 0)});
    // A run of 999 does not fit the one-byte count of record 13 (at most 255), so it takes record
    // 14, whose count is four bytes wide.
    room.localRoomDataItems->capacity = 1000;  // 999 nulls: one long null run
    shapes::Role role;                          // three empty lists share one empty array
    role.roleData = shapes::IntList{};
    role.selectData = shapes::IntList{};
    auto reader = shapes::MakeReader();
    for (std::string bytes : {shapes::WriteRecord(room), shapes::WriteRecord(role)}) {
        auto doc = reader.Read(bytes);
        ASSERT_TRUE(doc);
        EXPECT_TRUE(engine::nrbf::Write(*doc) == bytes);
    }
    auto doc = reader.Read(shapes::WriteRecord(room));
    EXPECT_EQ(shapes::PrintDocument(*doc), shapes::Print(room));
}

// Documents hand their storage on to later ones (on the same thread): nothing of an earlier graph may show
// through, whichever thread frees a document.
TEST(Nrbf, DocumentsMadeAfterOthersStartEmpty) {
    auto reader = shapes::MakeReader();
    // The inner block frees both filled documents before the fresh ones are made, so their storage
    // is there to be handed on. Further rounds repeat this with storage that has already been
    // through a cycle.
    for (int round = 0; round < 3; ++round) {
        {
            Document big;
            shapes::Build(big, shapes::RoomBig());
            auto read = reader.Read(shapes::WriteRecord(shapes::RoleFull()));
            ASSERT_TRUE(read);
        }
        Document d;
        Object* o = d.NewObject(&shapes::ItemClass());
        // Each member slot must start as null; a leftover value from the big room or the role
        // would show here.
        for (const auto& v : o->values) EXPECT_TRUE(v.isNull());
        const engine::nrbf::Array* a = d.NewArray(engine::nrbf::MemberType::Int32());
        EXPECT_EQ(a->size(), 0u);
        EXPECT_TRUE(shapes::WriteRecord(shapes::RoomSmall()) == Fixture("room.bin"));
        auto doc = reader.Read(Fixture("maker.bin"));
        ASSERT_TRUE(doc);
        EXPECT_EQ(shapes::PrintDocument(*doc), shapes::Print(shapes::MakerStage()));
    }
    std::unique_ptr<Document> fromThread;
    // Joining before the pointer is used makes the assignment visible here. The document now
    // outlives the thread that made it and is freed on this one; the second thread then builds the
    // same role and must get the same bytes.
    std::thread([&] { fromThread = reader.Read(Fixture("role_full.bin")); }).join();
    ASSERT_TRUE(fromThread);
    EXPECT_EQ(shapes::PrintDocument(*fromThread), shapes::Print(shapes::RoleFull()));
    fromThread.reset();
    std::thread([&] {
        Document d;
        shapes::Build(d, shapes::RoleFull());
        EXPECT_TRUE(engine::nrbf::Write(d) == Fixture("role_full.bin"));
    }).join();
}

TEST(Nrbf, OnlyRegisteredClassesAreAccepted) {
    Reader onlyRooms;
    onlyRooms.Accept("LocalRoomData").Accept("LocalRoomDataItem").Accept("RoomMoveType");
    std::string error;
    EXPECT_FALSE(onlyRooms.Read(shapes::WriteRecord(shapes::RoleFull()), &error));
    EXPECT_EQ(error, "class not accepted: LocalRoleData");
    // A list of an unregistered element class is refused as well.
    Reader noItems;
    noItems.Accept("LocalRoomData");
    // The holder class is accepted here and its element class is not, so accepting a class does
    // not carry over to the classes it refers to.
    EXPECT_FALSE(noItems.Read(shapes::WriteRecord(shapes::RoomSmall()), &error));
    EXPECT_NE(error.find("class not accepted"), std::string::npos) << error;
}

// A little stream builder for hand-made records.
struct Bytes {
    // Each method appends to the string and returns the builder, so a chain reads in stream order.
    // Nothing is checked, which lets a chain describe damaged streams too.
    std::string s;
    Bytes& u8(int b) { s.push_back(char(b)); return *this; }
    // Copies the value as it lies in memory. The format is little-endian, so these streams are
    // right on a little-endian host.
    Bytes& i32(std::int32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); return *this; }
    // Writes the length as a single byte, which the format reads as a whole length only up to 127,
    // since the top bit means that more length bytes follow. "LocalRoomDataItem" gets the prefix
    // 17.
    Bytes& lps(std::string_view t) { u8(int(t.size())); s.append(t); return *this; }
    // Record 0 names object 1 as the root, then header id -1 and version 1.0. A stream built on it
    // therefore has to define object 1.
    Bytes& header() { return u8(0).i32(1).i32(-1).i32(1).i32(0); }
    // Record 12 binds a library name to an id. The trailing i32(2) of the class records below
    // refers to the default id.
    Bytes& library(std::int32_t id = 2) { return u8(12).i32(id).lps("DressUp"); }
};

TEST(Nrbf, RecordsWithoutMemberTypesAndTypedPrimitivesRead) {
    // ClassWithMembers: no member types, so every value is a record of its own.
    Bytes b;
    // Record 3 is object 1 with three named members in library 2. Their values follow in the same
    // order: ID, Text, ColorString.
    b.header().library().u8(3).i32(1).lps("LocalRoomDataItem").i32(3).lps("ID").lps("Text").lps("ColorString").i32(2);
    b.u8(8).u8(8).i32(-42);             // MemberPrimitiveTyped Int32
    b.u8(6).i32(3).lps("hi");           // string object
    b.u8(9).i32(3);                     // member reference to it
    // Record 11 ends the message.
    b.u8(11);
    std::string error;
    auto doc = shapes::MakeReader().Read(b.s, &error);
    ASSERT_TRUE(doc) << error;
    shapes::Item item = shapes::ItemOf(*doc->root);
    EXPECT_EQ(item.ID, -42);
    EXPECT_EQ(item.Text, "hi");
    EXPECT_EQ(item.ColorString, "hi");
}

TEST(Nrbf, HandMadeDamageIsRefusedWithAReason) {
    // The record stops right before the value of Text, so what a case appends is read as that
    // value. The type byte 1 marks a string member.
    auto item = [](Bytes b) {  // a one-member class record "LocalRoomDataItem" {Text: string}
        return b.u8(5).i32(1).lps("LocalRoomDataItem").i32(1).lps("Text").u8(1).i32(2);
    };
    // The reason needs to be only a part of the error text. In "huge string length" each byte
    // carries seven bits, low ones first: ff ff ff ff 07 is 0x7fffffff, far more than the stream
    // holds. The overlong prefix still has its continuation bit set on the fifth byte, the last
    // one allowed. "null run past the end" puts three nulls into an array of two.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "truncated"},
        {"no header", Bytes().u8(12).s, "no header"},
        {"huge string length", (item(Bytes().header().library()).u8(6).i32(3).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07)).s,
         "truncated string"},
        {"overlong length prefix", (item(Bytes().header().library()).u8(6).i32(3).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(1)).s,
         "bad string length"},
        {"huge member count", Bytes().header().library().u8(5).i32(1).lps("LocalRoomDataItem").i32(0x7fffffff).s,
         "member count exceeds"},
        {"huge primitive array", Bytes().header().u8(15).i32(1).i32(0x7fffffff).u8(8).s, "array exceeds"},
        {"huge null run", Bytes().header().library().u8(7).i32(1).u8(0).i32(1).i32(0x7fffffff).u8(4)
                                .lps("LocalRoomDataItem").i32(2).u8(14).i32(0x7fffffff).s,
         "more elements than it can hold"},
        {"null run past the end", Bytes().header().library().u8(7).i32(1).u8(0).i32(1).i32(2).u8(4)
                                      .lps("LocalRoomDataItem").i32(2).u8(13).u8(3).u8(11).s,
         "null run past the end"},
        {"reference to nothing", (item(Bytes().header().library()).u8(9).i32(77).u8(11)).s, "unknown id 77"},
        {"id used twice", (item(Bytes().header().library()).u8(6).i32(1).lps("x").u8(11)).s, "used twice"},
        {"unknown class id", Bytes().header().u8(1).i32(1).i32(5).s, "unknown class id 5"},
        {"unknown library", Bytes().header().u8(5).i32(1).lps("LocalRoomDataItem").i32(0).i32(9).u8(11).s,
         "unknown library id 9"},
        {"cycle", (item(Bytes().header().library()).u8(9).i32(1).u8(11)).s, "cyclic reference"},
        {"cycle through an inline child",
         Bytes().header().library().u8(5).i32(1).lps("LocalRoomDataItem").i32(1).lps("type").u8(4)
             .lps("LocalRoomDataItem").i32(2).i32(2).u8(1).i32(3).i32(1).u8(9).i32(1).u8(11).s,
         "cyclic reference"},
        {"root missing", Bytes().header().u8(11).s, "root object 1 missing"},
        {"null run as member", (item(Bytes().header().library()).u8(13).u8(2).u8(11)).s, "null run outside"},
        {"bad record kind", (item(Bytes().header().library()).u8(99)).s, "unexpected record 99"},
        {"rank 2 array", Bytes().header().u8(7).i32(1).u8(2).i32(2).s, "unsupported array shape"},
    };
    // One reader serves all the cases, so a refused stream must leave nothing behind that changes
    // the next result.
    auto reader = shapes::MakeReader();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(reader.Read(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Nesting objects inside objects without end is cut off, not followed down the stack.
    Bytes deep;
    // Object 1 has a single member, "type", declared as class LocalRoomDataItem (type byte 4,
    // name, library 2), so the value can be another object of the same kind.
    deep.header().library().u8(5).i32(1).lps("LocalRoomDataItem").i32(1).lps("type").u8(4).lps("LocalRoomDataItem").i32(2).i32(2);
    // Record 1 reuses the layout of object 1 under a new id, and its only member is the next such
    // record. The ids run from -2 to -100001 without repeating, so the "used twice" check cannot
    // end the read first.
    for (int i = 0; i < 100000; ++i) deep.u8(1).i32(-(i + 2)).i32(1);
    std::string error;
    EXPECT_FALSE(reader.Read(deep.s, &error));
    // The exact text matters: the stream also lacks its end, and an error about truncation would
    // mean that the nesting had been followed all the way down.
    EXPECT_EQ(error, "objects nested too deeply");
}

TEST(Nrbf, EveryTruncationAndFlippedByteOfAValidFileIsSafe) {
    auto reader = shapes::MakeReader();
    for (std::string valid : {shapes::WriteRecord(shapes::RoleFull()), shapes::WriteRecord(shapes::RoomSmall())}) {
        // Covers each proper prefix, from the empty stream to the one lacking just its last byte.
        // The whole file is left out because it must read.
        for (std::size_t n = 0; n < valid.size(); ++n) {
            std::string error;
            EXPECT_FALSE(reader.Read(std::string_view(valid).substr(0, n), &error)) << "cut at " << n;
            EXPECT_FALSE(error.empty());
        }
        // A flipped byte may still be a readable stream (a changed number); it must never crash or hang.
        for (std::size_t i = 0; i < valid.size(); ++i)
            for (unsigned char mask : {0x01, 0x80, 0xff}) {
                std::string bad = valid;
                // The masks flip the lowest bit, the top bit or all bits: 0x05 becomes 0x04, 0x85
                // or 0xfa.
                bad[i] = char(bad[i] ^ mask);
                auto doc = reader.Read(bad);
                // Printing walks the accepted graph, so a bad link inside it would surface here as
                // well. The text itself does not matter.
                if (doc) shapes::PrintDocument(*doc);
            }
    }
}

}  // namespace
