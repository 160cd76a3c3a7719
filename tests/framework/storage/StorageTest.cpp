/*
 * Checks preference lists, flags, numbers and day stamps, and the record files of
 * LocalDataManager. Preference tests call VessaData or Helper and then look at the raw PlayerPrefs
 * value, so the stored format is pinned as well as the answer. Record tests pass small LocalData
 * types through SaveData, which calls WriteRecord, and read them back by file name through
 * ReadData. Reading depends on class names registered beforehand; the fixture registers them
 * before each test and clears them afterwards, because they are held statically and would
 * otherwise reach the next test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/storage/Helper.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"

using namespace Zelt;
using engine::PlayerPrefs;
namespace nrbf = engine::nrbf;

namespace {

// Test records shaped like the game's: a role with numbers, text and a list, and a scene.
struct TestRole : LocalData {
    int ID = 0;
    std::string NickName;
    std::vector<int> DressIDList;
    // Makes WriteRecord throw, so that a save fails while its record is still being built.
    bool failWrite = false;

    std::string_view RecordClassName() const override { return "LocalRoleData"; }
    nrbf::Object* WriteRecord(nrbf::Document& doc) const override {
        if (failWrite) throw std::runtime_error("member DressIDList cannot be written");
        // Static because the object is created with a pointer to this description. SaveID,
        // inherited from the base, is set below without being listed here.
        static const nrbf::ClassInfo cls = DescribeClass(
            "LocalRoleData",
            {{"ID", nrbf::MemberType::Int32()}, {"NickName", nrbf::MemberType::String()},
             {"DressIDList", nrbf::MemberType::IntList()}});
        nrbf::Object* o = doc.NewObject(&cls);
        o->Set("ID", nrbf::Value::Int32(ID));
        o->Set("NickName", doc.String(NickName));
        // The list carries a capacity besides its count: {101, 202, 202} is written with count 3
        // and the capacity that GrownCapacity gives for 3.
        o->Set("DressIDList", doc.IntList(DressIDList, nrbf::Document::GrownCapacity(DressIDList.size()),
                                          int(DressIDList.size())));
        o->Set("SaveID", nrbf::Value::Int32(SaveID));
        return o;
    }
    bool ReadRecord(const nrbf::Object& o) override {
        const nrbf::Value* id = o.Get("ID");
        const nrbf::Value* name = o.Get("NickName");
        // Refuses the record before any field of the role has been changed.
        if (!id || !name) return false;
        ID = id->AsInt32();
        // A NickName member that yields no string is read as an empty name, not as a failed
        // record.
        NickName = name->AsString() ? *name->AsString() : "";
        auto list = nrbf::Document::IntListOf(o.Get("DressIDList"));
        DressIDList.assign(list.begin(), list.end());
        ReadSaveID(o);
        return true;
    }
};

struct TestRoom : LocalData {
    int BGID = 0;
    std::string_view RecordClassName() const override { return "LocalRoomData"; }
    nrbf::Object* WriteRecord(nrbf::Document& doc) const override {
        static const nrbf::ClassInfo cls = DescribeClass("LocalRoomData", {{"BGID", nrbf::MemberType::Int32()}});
        nrbf::Object* o = doc.NewObject(&cls);
        o->Set("BGID", nrbf::Value::Int32(BGID));
        o->Set("SaveID", nrbf::Value::Int32(SaveID));
        return o;
    }
    bool ReadRecord(const nrbf::Object& o) override {
        // Unlike TestRole, a missing BGID is read as 0, so this reader refuses no record.
        BGID = o.Get("BGID") ? o.Get("BGID")->AsInt32() : 0;
        ReadSaveID(o);
        return true;
    }
};

class StorageTest : public fwtest::FrameworkWorld {
protected:
    // Names left from earlier code are cleared before the two test classes are registered. The
    // BodySave folder has to be made here, since SaveData fails when the folder is missing.
    StorageTest() {
        LocalDataManager::ClearRecordClassesForTests();
        LocalDataManager::RegisterRecordClass("LocalRoleData");
        LocalDataManager::RegisterRecordClass("LocalRoomData");
        std::filesystem::create_directories(world.dataDir() + "/BodySave");
    }
    ~StorageTest() override { LocalDataManager::ClearRecordClassesForTests(); }
    // Initialised after the base class, so the test world exists before Instance() is called here.
    VessaData& prefs = VessaData::Instance();
};

TEST_F(StorageTest, IntListsAppendAndDelete) {
    prefs.SetIntList("list", 5);
    EXPECT_EQ(PlayerPrefs::GetString("list"), "5");
    prefs.SetIntList("list", 5);
    EXPECT_EQ(PlayerPrefs::GetString("list"), "5,5");
    EXPECT_EQ(prefs.GetIntList("list"), (std::vector<int>{5, 5}));
    // One call removes both equal entries, not just the first: "5,5" has nothing left, and so the
    // key goes too.
    prefs.DeleteFormIntList("list", 5);
    EXPECT_FALSE(prefs.HasKey("list")) << "the last entry takes the key with it";
    EXPECT_TRUE(prefs.GetIntList("list").empty());

    // Whole entries are compared, not text: 7 is absent and changes nothing, and removing 1 must
    // leave 12 and 21 alone although both contain that digit.
    PlayerPrefs::SetString("ids", "1,12,21");
    prefs.DeleteFormIntList("ids", 7);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "1,12,21");
    prefs.DeleteFormIntList("ids", 1);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "12,21");
    prefs.DeleteFormIntList("missing", 1);
    EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST_F(StorageTest, ABadListPieceIsSkippedWithAWarning) {
    // The commas give the pieces "3", "x", "" and "4". Both the word and the empty piece are left
    // out, and the reading goes on to 4.
    PlayerPrefs::SetString("ids", "3,x,,4");
    EXPECT_EQ(prefs.GetIntList("ids"), (std::vector<int>{3, 4}));
    EXPECT_TRUE(world.LogHas("skipped \"x\"", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::Log::HasErrors());
}

TEST_F(StorageTest, ReadsThatStoreTheirDefaultAndReadsThatDoNot) {
    PlayerPrefs::SetInt("two", 2);
    EXPECT_FALSE(prefs.GetBool("two", true)) << "only 1 is true";
    // A missing flag returns its default and stores it too, as 1 for true. GetString does the same
    // with "Anna", while GetInt returns 4 and leaves no key.
    EXPECT_TRUE(prefs.GetBool("flag", true));
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
    EXPECT_EQ(prefs.GetString("name", "Anna"), "Anna");
    EXPECT_TRUE(prefs.HasKey("name"));
    EXPECT_EQ(prefs.GetInt("count", 4), 4);
    EXPECT_FALSE(prefs.HasKey("count"));

    // Big numbers are kept as decimal text, so their size is not bound to an int; the 30-digit
    // default below would not fit 64 bits.
    prefs.SetBigInt("big", BigInteger(-120));
    EXPECT_EQ(PlayerPrefs::GetString("big"), "-120");
    EXPECT_EQ(prefs.GetBigInt("none", "123456789012345678901234567890").ToString(), "123456789012345678901234567890");
    // Digits followed by other characters are not cut down to 12; the read throws.
    PlayerPrefs::SetString("junk", "12a");
    EXPECT_THROW(prefs.GetBigInt("junk"), std::invalid_argument);
}

TEST_F(StorageTest, DayKeysAcrossAYearEnd) {
    world.SetWallClock(1703980800 + 10 * 3600);  // 2023-12-31 10:00 UTC
    // Without a stamp, IsNewDay stores one from a day earlier and answers true. Asking does not
    // move the stamp to today; only SetNewDay does.
    EXPECT_TRUE(Helper::IsNewDay("day"));
    EXPECT_EQ(PlayerPrefs::GetString("day"), "2023-12-30 10:00:00") << "yesterday is stored";
    EXPECT_TRUE(Helper::IsNewDay("day")) << "still new until SetNewDay";
    Helper::SetNewDay("day");
    EXPECT_EQ(PlayerPrefs::GetString("day"), "2023-12-31 10:00:00");
    // 23:59 is still the 31st. The next clock is just two minutes later but past midnight, so the
    // calendar date decides and not 24 hours gone by.
    world.SetWallClock(1703980800 + 23 * 3600 + 59 * 60);
    EXPECT_FALSE(Helper::IsNewDay("day")) << "later the same day";
    world.SetWallClock(1704067200 + 60);  // 2024-01-01 00:01
    EXPECT_TRUE(Helper::IsNewDay("day"));
}

TEST_F(StorageTest, ADayStampThatDoesNotParseCountsAsNewAndIsRewritten) {
    // Day-first order with a PM mark differs from the "2023-12-31 10:00:00" form that SetNewDay
    // stores.
    PlayerPrefs::SetString("day", "31/12/2023 10:00:00 PM");
    EXPECT_TRUE(Helper::IsNewDay("day"));
    EXPECT_TRUE(world.LogHas("does not parse", engine::LogLevel::Warning));
    Helper::SetNewDay("day");
    EXPECT_FALSE(Helper::IsNewDay("day"));
}

TEST_F(StorageTest, SetActiveSwitchesACanvasGroup) {
    auto* group = engine::GameObject::Create("G")->AddComponent<engine::CanvasGroup>();
    // Input is switched along with alpha: an invisible group that still blocked raycasts would
    // catch taps meant for what lies behind it.
    Helper::SetActive(group, false);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    Helper::SetActive(group, true);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable() && group->blocksRaycasts());
}

TEST_F(StorageTest, RecordsRoundTripThroughTheirFile) {
    TestRole role;
    role.SaveID = 3;
    role.ID = 7;
    role.NickName = "小花";
    role.DressIDList = {101, 202, 202};
    // The file name is the given path, then SaveID, then ".data": "BodySave/BodySave" with 3
    // becomes BodySave3.data. ReadData takes that finished name instead.
    ASSERT_TRUE(LocalDataManager::Instance().SaveData(role, "BodySave/BodySave"));
    EXPECT_TRUE(std::filesystem::exists(world.dataDir() + "/BodySave/BodySave3.data"));

    auto back = LocalDataManager::Instance().ReadData<TestRole>("/BodySave/BodySave3.data");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SaveID, 3);
    EXPECT_EQ(back->ID, 7);
    EXPECT_EQ(back->NickName, "小花");
    EXPECT_EQ(back->DressIDList, role.DressIDList);
    EXPECT_FALSE(LocalDataManager::Instance().ReadData<TestRole>("/BodySave/BodySave4.data"));
}

TEST_F(StorageTest, ASaveThatFailsReturnsFalseLogsAndKeepsThePreviousFile) {
    TestRoom room;
    EXPECT_FALSE(LocalDataManager::Instance().SaveData(room, "RoomSave/RoomSave")) << "no RoomSave folder yet";
    EXPECT_TRUE(world.LogHas("Write:", engine::LogLevel::Error));

    TestRole role;
    role.NickName = "kept";
    // SaveID keeps its default here, so the file read back below ends in 0.
    ASSERT_TRUE(LocalDataManager::Instance().SaveData(role, "BodySave/BodySave"));
    role.NickName = "lost";
    role.failWrite = true;
    // Drops the error of the RoomSave attempt, so the log holds only what the next save writes.
    engine::Log::Clear();
    // The exception from WriteRecord does not leave SaveData; it turns into false and a log line
    // carrying its text.
    EXPECT_FALSE(LocalDataManager::Instance().SaveData(role, "BodySave/BodySave"));
    EXPECT_TRUE(world.LogHas("Write:member DressIDList", engine::LogLevel::Error));
    auto back = LocalDataManager::Instance().ReadData<TestRole>("/BodySave/BodySave0.data");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NickName, "kept");
}

TEST_F(StorageTest, ReadingAnotherRecordClassOrAnUnregisteredOneGivesNothing) {
    TestRoom room;
    room.BGID = 9;
    ASSERT_TRUE(LocalDataManager::Instance().SaveData(room, "MakerSave"));
    // Both class names are registered at this point, so a known class is not enough: it must be
    // the one asked for.
    EXPECT_FALSE(LocalDataManager::Instance().ReadData<TestRole>("/MakerSave0.data")) << "a scene read as a role";
    EXPECT_TRUE(LocalDataManager::Instance().ReadData<TestRoom>("/MakerSave0.data"));

    // The file that was just read successfully stays the same; only the registration of its class
    // is gone.
    LocalDataManager::ClearRecordClassesForTests();
    LocalDataManager::RegisterRecordClass("LocalRoleData");
    EXPECT_FALSE(LocalDataManager::Instance().ReadData<TestRoom>("/MakerSave0.data"));

    fwtest::WriteFile(world.dataDir() + "/junk.data", "not a record");
    EXPECT_FALSE(LocalDataManager::Instance().ReadData<TestRole>("/junk.data"));
    // None of these refused reads counts as an error in the log.
    EXPECT_FALSE(engine::Log::HasErrors());
}

TEST_F(StorageTest, TheKeptRecordReaderFollowsClassesRegisteredAfterItsFirstRead) {
    auto& files = LocalDataManager::Instance();
    TestRoom room;
    ASSERT_TRUE(files.SaveData(room, "MakerSave"));
    ASSERT_TRUE(files.ReadData<TestRoom>("/MakerSave0.data"));
    // The read above has already used the reader, so a name registered later must still reach it.
    // The same name is refused here and accepted after registration, and the older file stays
    // readable.
    EXPECT_FALSE(files.RecordReader().accepts("LocalRoomDataItem"));
    LocalDataManager::RegisterRecordClass("LocalRoomDataItem");
    EXPECT_TRUE(files.RecordReader().accepts("LocalRoomDataItem"));
    EXPECT_TRUE(files.ReadData<TestRoom>("/MakerSave0.data"));
}

}  // namespace
