// Content tables of the game: loading order and mapping, a failing table, the garment attachment lists.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "state/AssetPath.h"
#include "tests/state/StateWorld.h"

using statetest::StateWorld;

namespace {

// WriteEveryTable writes a file for each name here. A missing table is logged as an error, so a
// table added to the loading must be added here too, or the tests that expect no errors fail.
// default_language is not listed because the StateWorld constructor writes it.
const char* kAllTables[] = {"global",          "deploy_dressup", "filepath",        "roomfilepath", "total_color",
                            "clashEquip",      "deploy_gacha",   "mission",         "attendance",   "deploy_animation",
                            "deploy_partner",  "dialogue",       "deploy_pose",     "EffectPoint",  "deploy_face",
                            "deploy_room"};

// One small row for every table, keyed as each table is keyed.
void WriteEveryTable(StateWorld& w) {
    for (const char* t : kAllTables) {
        std::string name = t;
        // These two tables are keyed by stringID, so the plain {"ID":1} row used for the rest
        // would give them no usable key.
        if (name == "global") w.Global({{"InitialCoinsNumber", "120"}});
        else if (name == "clashEquip") w.Table(name, {R"({"stringID":"coat_body","equipped":"null","unload":["dress_armR_up"]})"});
        else w.Table(name, {R"({"ID":1})"});
    }
    // The list names garment 1 and the next line supplies its file. Both are needed for a load
    // without errors, since an empty list and a listed file that is missing are each logged.
    w.Write("StreamingAssets/SpineDressJson/SpineFileList", R"({"fileList":[1]})");
    w.Write("StreamingAssets/SpineDressJson/1", R"({"ID":1,"attachList":[]})");
}

TEST(StateTables, RowsMapTheirFieldsAndAbsentMembersKeepDefaults) {
    StateWorld w;
    WriteEveryTable(w);
    // Write truncates the file it opens, so this replaces the small default row. Overrides like
    // this must come after WriteEveryTable and before LoadTables.
    w.Table("deploy_dressup",
            {R"({"ID":1001,"BigEquipTypeID":11,"SmallEquipType":115,"isActive":true,"unlockType":2,"productPrice":30})",
             R"({"ID":1002})"});
    // The second row gives percentGacha as the text "7" and isRare as the number 1. The mapper
    // takes both, so they are expected below as 7 and true.
    w.Table("deploy_gacha", {R"({"ID":1001,"percentGacha":5,"group":[{"iconColor":"ff0000","spineID":1101}]})",
                             R"({"ID":1002,"percentGacha":"7","isRare":1})", R"({"ID":1003,"group":[]})"});
    w.Table("deploy_partner",
            {R"({"ID":1,"nameId":30001,"maxLv":3,"progress":0.5,"dressId":[1001,1002],"rewardId":["1#2","3"],"cloverOnce":"1#2#3"})"});
    w.Table("deploy_room", {R"({"ID":20001,"categoryId":1,"unlockType":1,"spliceType":1,"isActive":true})"});
    w.LoadTables();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.world.Errors().empty()) << w.world.Errors().front();

    auto& c = MakerCommonData::Instance();
    const auto& worn = c.DressTableData.at(1001);
    EXPECT_EQ(worn.BigEquipTypeID, BigEquipType::Dress);
    EXPECT_EQ(worn.SmallEquipType, 115);
    EXPECT_EQ(worn.unlockType, unlockType::Gold);
    EXPECT_EQ(worn.productPrice, 30);
    EXPECT_TRUE(worn.isActive);
    const auto& bare = c.DressTableData.at(1002);
    EXPECT_EQ(bare.BigEquipTypeID, BigEquipType::Anim);
    EXPECT_FALSE(bare.isActive);
    EXPECT_EQ(bare.unlockType, unlockType::unLock);

    // Absent group, a group, and an empty group are three different prizes.
    auto& gacha = GachaData::Instance().GachaTable;
    // ASSERT ends the test here if the group is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(gacha.at(1001).group.has_value());
    EXPECT_EQ(gacha.at(1001).group->at(0).spineID, 1101);
    EXPECT_FALSE(gacha.at(1002).group.has_value());
    EXPECT_EQ(gacha.at(1002).percentGacha, 7);
    EXPECT_TRUE(gacha.at(1002).isRare);
    // An empty group must stay set and not turn into an absent one: the weighted gacha draw can
    // give a prize without a group, but passes over one whose group is empty.
    ASSERT_TRUE(gacha.at(1003).group.has_value());
    EXPECT_TRUE(gacha.at(1003).group->empty());

    // The pristine partner table goes to the partner registry; the live one stays empty.
    const auto& partner = PartnerData::Instance().PartnerTable.at(1);
    EXPECT_EQ(partner.dressId, (std::vector<int>{1001, 1002}));
    EXPECT_EQ(partner.rewardId, (std::vector<std::string>{"1#2", "3"}));
    EXPECT_FLOAT_EQ(partner.progress, 0.5f);
    EXPECT_FALSE(partner.newPartnerTime.has_value());
    EXPECT_TRUE(c.PartnerTable.empty());

    EXPECT_EQ(c.RoomTableData.at(20001).categoryId, RoomMoveType::Bg);
    EXPECT_EQ(c.ClashTable.at("coat_body").unload, (std::vector<std::string>{"dress_armR_up"}));
    EXPECT_EQ(*c.GlobalValue("InitialCoinsNumber"), "120");
    // From here down, each container should hold just the {"ID":1} row of its file. A size of 0
    // would mean that the table was not found or that its row was rejected.
    EXPECT_EQ(c.TaskTable.size(), 1u);
    EXPECT_EQ(c.SigninTable.size(), 1u);
    EXPECT_EQ(c.RoleAnimationTable.size(), 1u);
    EXPECT_EQ(c.DialogueTable.size(), 1u);
    EXPECT_EQ(c.PoseTable.size(), 1u);
    EXPECT_EQ(c.DicEffectPoint.size(), 1u);
    EXPECT_EQ(c.FaceTable.size(), 1u);
    EXPECT_EQ(c.RoomPath.size(), 1u);
    EXPECT_EQ(c.DressPath.size(), 1u);
    EXPECT_EQ(c.BodyColor.size(), 1u);
    EXPECT_EQ(c.ExitGameID, -1);
}

// A missing table and a row the mapper rejects are each logged with the path (and line); the rows before
// the bad one stay, every other table loads, and the tutorial table is still loaded last.
TEST(StateTables, AFailingTableIsLoggedAndTheOthersStillLoad) {
    StateWorld w;
    WriteEveryTable(w);
    std::filesystem::remove(w.content + "/Resources/Table/mission.txt");
    w.Table("deploy_pose", {R"({"ID":1,"poseName":"pose1"})", R"({"ID":2,"isUnlock":"maybe"})", R"({"ID":3})"});
    bool guideLoaded = false;
    std::size_t roomsWhenGuideRan = 0;
    // GuideTableLoader returns a reference to the stored callback, so it has to be assigned before
    // LoadTables runs. It samples the room table because deploy_room is the last one loaded: a
    // count still at 0 would mean the tutorial table came too early.
    MakerCommonData::GuideTableLoader() = [&] {
        guideLoaded = true;
        roomsWhenGuideRan = MakerCommonData::Instance().RoomTableData.size();
    };
    w.LoadTables();

    auto errors = w.world.Errors();
    // Looks for a part of each message, since a logged error holds more text than the table path.
    auto logged = [&](const std::string& part) {
        return std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Table/mission"));
    EXPECT_TRUE(logged("\"Table/deploy_pose\" line 3"));
    auto& c = MakerCommonData::Instance();
    EXPECT_TRUE(c.TaskTable.empty());
    EXPECT_EQ(c.PoseTable.size(), 1u);  // the row before the bad one
    EXPECT_EQ(c.FaceTable.size(), 1u);  // tables after the failures
    EXPECT_EQ(c.RoomTableData.size(), 1u);
    EXPECT_EQ(GachaData::Instance().GachaTable.size(), 1u);
    EXPECT_TRUE(guideLoaded);
    EXPECT_EQ(roomsWhenGuideRan, 1u);  // after the last table
}

// Tables walk their rows in the order the file lists them, whatever the ids; lookups by id still work.
TEST(StateTables, TablesKeepTheFileOrderOfTheirRows) {
    StateWorld w;
    WriteEveryTable(w);
    w.Global({{"saveButtonEffect", "3"}, {"AdsCoins", "5"}, {"InitialCoinsNumber", "120"}});
    w.Table("filepath", {R"({"ID":11,"path":"Dress"})", R"({"ID":9,"path":"Top"})"});
    // The ids are neither rising nor falling. A container sorted by key would give 9002, 10005,
    // 11001 and fail the order check below; the global keys and pose ids are shuffled for the same
    // reason.
    w.Table("deploy_dressup", {R"({"ID":11001,"BigEquipTypeID":11})", R"({"ID":9002,"BigEquipTypeID":9})",
                               R"({"ID":10005,"BigEquipTypeID":9})"});
    // Both prizes hold the variant 555: the first row of the file is the one that names its garment.
    w.Table("deploy_gacha", {R"({"ID":11001,"percentGacha":1,"group":[{"spineID":555}]})",
                             R"({"ID":9002,"percentGacha":1,"group":[{"spineID":555}]})"});
    w.Table("deploy_pose", {R"({"ID":530003})", R"({"ID":530001})", R"({"ID":530002})"});
    w.LoadTables();
    ASSERT_TRUE(w.world.Errors().empty()) << w.world.Errors().front();

    auto ids = [](const auto& table) {
        std::vector<int> out;
        for (auto& [id, row] : table) out.push_back(id);
        return out;
    };
    auto& c = MakerCommonData::Instance();
    EXPECT_EQ(ids(c.DressTableData), (std::vector<int>{11001, 9002, 10005}));
    EXPECT_EQ(ids(c.DressPath), (std::vector<int>{11, 9}));
    EXPECT_EQ(ids(GachaData::Instance().GachaTable), (std::vector<int>{11001, 9002}));
    EXPECT_EQ(ids(c.PoseTable), (std::vector<int>{530003, 530001, 530002}));
    std::vector<std::string> keys;
    for (auto& [key, row] : c.GlobalTable) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"saveButtonEffect", "AdsCoins", "InitialCoinsNumber"}));
    EXPECT_EQ(c.DressTableData.at(9002).BigEquipTypeID, BigEquipType(9));
    EXPECT_EQ(c.PoseTable.find(530001)->first, 530001);
    EXPECT_EQ(*c.GlobalValue("AdsCoins"), "5");

    // 555 has no row in deploy_dressup, so its category can only come through a prize that lists
    // it. The search meets 11001 first, whose BigEquipTypeID is 11, so counts[11] becomes 1.
    // Walking the prizes by rising id would meet 9002 first and count in category 9 instead.
    GameData::Instance().SetDressColorItem(555);
    GameData::Instance().InitDressShowNewData();
    auto& counts = GameData::Instance().newGetDressBigType;
    ASSERT_GT(counts.size(), 11u);
    EXPECT_EQ(counts[11], 1);
    EXPECT_EQ(counts[9], 0);
}

// Must stay the same text as the message the loader logs, because the EmptyFileList cases count
// log entries by it. A change of wording on one side alone makes that count 0.
const char* kListError = "Spine Dress Json的文件列表集合为空";

TEST(StateTables, ARepeatedGarmentIdKeepsTheFirstFile) {
    StateWorld w;
    WriteEveryTable(w);
    // The list 5, 7, 5 must give two entries. The second 5 is skipped without an error, and the
    // map's keys are strings, hence "5" and "7" in the lookups.
    w.Write("StreamingAssets/SpineDressJson/SpineFileList", R"({"fileList":[5,7,5]})");
    w.Write("StreamingAssets/SpineDressJson/5",
            R"({"ID":5,"attachList":[{"soltname":"hat","attachname":"hat_5"},{"soltname":"bangs","attachname":"bangs_5"}]})");
    w.Write("StreamingAssets/SpineDressJson/7", R"({"ID":7,"attachList":[{"soltname":"top","attachname":"top_7"}]})");
    w.LoadTables();

    auto& dict = MakerCommonData::Instance().SpineJsonDataDict;
    ASSERT_EQ(dict.size(), 2u);
    ASSERT_EQ(dict.at("5").attachList.size(), 2u);
    // The JSON member and the field share the spelling soltname, so the two have to change
    // together.
    EXPECT_EQ(dict.at("5").attachList[1].soltname, "bangs");
    EXPECT_EQ(dict.at("5").attachList[1].attachname, "bangs_5");
    EXPECT_EQ(dict.at("7").attachList.at(0).attachname, "top_7");
    EXPECT_FALSE(engine::Log::HasErrors());
}

// A garment whose file is missing or damaged is left out; the others stay.
TEST(StateTables, AGarmentFileThatCannotBeReadIsLeftOut) {
    StateWorld w;
    WriteEveryTable(w);
    // File 6 is never written, and file 7 holds an object where attachList needs an array. Garment
    // 1 from WriteEveryTable is still on disk but no longer listed, so only 5 remains and the size
    // is 1.
    w.Write("StreamingAssets/SpineDressJson/SpineFileList", R"({"fileList":[5,6,7]})");
    w.Write("StreamingAssets/SpineDressJson/5", R"({"ID":5,"attachList":[{"soltname":"hat","attachname":"h"}]})");
    w.Write("StreamingAssets/SpineDressJson/7", R"({"ID":7,"attachList":{"soltname":"x"}})");
    w.LoadTables();
    auto& dict = MakerCommonData::Instance().SpineJsonDataDict;
    EXPECT_EQ(dict.size(), 1u);
    EXPECT_TRUE(dict.count("5"));
    EXPECT_TRUE(engine::Log::Contains("SpineDressJson/6", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("SpineDressJson/7", engine::LogLevel::Error));
}

// One way the list file can be unusable. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct ListCase {
    const char* name;
    const char* text;  // nullptr: no list file
};

// Holds no state of its own and only ties ListCase to the TEST_P below. Each case builds its own
// StateWorld in the test body.
class EmptyFileList : public ::testing::TestWithParam<ListCase> {};

TEST_P(EmptyFileList, LogsTheErrorOnceAndLoadsEverythingElse) {
    StateWorld w;
    WriteEveryTable(w);
    // The pointer is tested, not the text: "" writes an empty file, while nullptr deletes the
    // valid list WriteEveryTable has just made.
    if (GetParam().text) w.Write("StreamingAssets/SpineDressJson/SpineFileList", GetParam().text);
    else std::filesystem::remove(w.content + "/StreamingAssets/SpineDressJson/SpineFileList");
    // A readable garment file lies in the folder although no usable list names it. The empty map
    // expected below shows that the loader goes by the list and does not scan the folder.
    w.Write("StreamingAssets/SpineDressJson/5", R"({"ID":5,"attachList":[]})");
    bool guideLoaded = false;
    MakerCommonData::GuideTableLoader() = [&] { guideLoaded = true; };
    w.LoadTables();

    EXPECT_EQ(engine::Log::Count(kListError, engine::LogLevel::Error), 1u);
    auto& c = MakerCommonData::Instance();
    EXPECT_TRUE(c.SpineJsonDataDict.empty());
    EXPECT_EQ(c.DressTableData.size(), 1u);
    EXPECT_EQ(c.RoomTableData.size(), 1u);
    EXPECT_TRUE(guideLoaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyFileList,
                         ::testing::Values(ListCase{"Missing", nullptr}, ListCase{"EmptyText", ""},
                                           ListCase{"NotJson", "fileList: 5"}, ListCase{"NoFileList", "{}"},
                                           ListCase{"EmptyFileList", R"({"fileList":[]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped content pack: every table of the game and the attachment lists load without an error.
TEST(StateTables, EveryTableOfTheShippedContentLoads) {
    StateWorld w;
    // The StateWorld constructor pointed the content and generated paths into the temporary
    // folder, and the reset turns them back to the shipped pack. The persistent path is set after
    // it, so that save data still goes to the temporary folder.
    engine::Paths::ResetToDefaults();
    engine::Paths::SetPersistentDataPath(w.world.dataDir());
    w.LoadTables();
    EXPECT_TRUE(w.world.Errors().empty()) << w.world.Errors().front();
    auto& c = MakerCommonData::Instance();
    EXPECT_FALSE(c.DressTableData.empty());
    EXPECT_FALSE(c.RoomTableData.empty());
    EXPECT_FALSE(c.TaskTable.empty());
    EXPECT_FALSE(GachaData::Instance().GachaTable.empty());
    EXPECT_FALSE(PartnerData::Instance().PartnerTable.empty());
    EXPECT_FALSE(c.SpineJsonDataDict.empty());
    // Every gacha prize is a garment, and so is every colour variant.
    for (auto& [id, prize] : GachaData::Instance().GachaTable) {
        // EXPECT lets the loop go on, so one run reports every prize without a garment, each with
        // its id.
        EXPECT_TRUE(c.DressTableData.count(id)) << "gacha prize " << id;
        // A prize without a group has no variants to check, and dereferencing the unset optional
        // would be undefined.
        if (!prize.group) continue;
        for (auto& g : *prize.group) EXPECT_TRUE(c.DressTableData.count(g.spineID)) << "variant " << g.spineID;
    }
}

}  // namespace

// Reading and writing walk one field list per row: what a row writes reads back into the same row, an
// optional member is written only when set, and a bad value names its member.
TEST(StateTables, ARowWritesEveryFieldOfItsListAndReadsItBack) {
    PartnerTable p;
    p.ID = 4;
    p.stringID = "four";
    p.nameId = 30004;
    p.isGet = true;
    p.progress = 0.25f;
    p.dressId = {1, 2};
    p.rewardId = {"1#2"};
    p.favorMax = "9";
    nlohmann::json j;
    to_json(j, p);
    EXPECT_FALSE(j.contains("newPartnerTime"));
    // Only eight fields were set above, so the other eight are written with their default values.
    // A field added to PartnerTable or its base changes this number.
    EXPECT_EQ(j.size(), 16u);  // every other field, the base's ID and stringID included
    p.newPartnerTime = "2026-01-02";
    // Writes into the same object again, now with the optional member set, so the read below
    // covers that member too.
    to_json(j, p);
    PartnerTable back;
    from_json(j, back);
    EXPECT_EQ(back.ID, 4);
    EXPECT_EQ(back.stringID, "four");
    EXPECT_EQ(back.nameId, 30004);
    EXPECT_TRUE(back.isGet);
    EXPECT_FLOAT_EQ(back.progress, 0.25f);
    EXPECT_EQ(back.dressId, p.dressId);
    EXPECT_EQ(back.rewardId, p.rewardId);
    EXPECT_EQ(back.favorMax, "9");
    EXPECT_EQ(back.newPartnerTime, p.newPartnerTime);

    GachaTable g;
    g.ReadJson(nlohmann::json::parse(R"({"ID":7,"group":[{"iconColor":"00ff00","spineID":3}]})"));
    nlohmann::json gj;
    g.WriteJson(gj);
    EXPECT_EQ(gj["group"], nlohmann::json::parse(R"([{"iconColor":"00ff00","spineID":3}])"));

    struct Bad {
        const char* json;
        const char* message;
    };
    // 40000 is above 32767, the largest signed 16-bit value, and must be refused, not wrapped to
    // -25536. The quoted form has to meet the same range check as the plain number.
    for (const Bad& b : {Bad{R"({"SmallEquipType":40000})", "member \"SmallEquipType\": number out of range"},
                         Bad{R"({"SmallEquipType":"40000"})", "member \"SmallEquipType\": number out of range"},
                         Bad{R"({"isNew":"yes"})", "member \"isNew\": \"yes\" is not a number"}}) {
        DressJsonObject d;
        try {
            d.ReadJson(nlohmann::json::parse(b.json));
            // Reached only if ReadJson accepts the bad value. Without it, a missing exception
            // would let the case pass unnoticed.
            ADD_FAILURE() << b.json;
        } catch (const Zelt::JsonMapError& e) {
            // what() returns a C string, so STREQ compares the text where EXPECT_EQ would compare
            // pointers. The whole message must match, including the member's name.
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    try {
        GachaTable nullEntry;
        // A null inside the array is an error, not an empty variant. The message names the outer
        // member group, not the position of the entry.
        nullEntry.ReadJson(nlohmann::json::parse(R"({"group":[null]})"));
        ADD_FAILURE() << "a null prize variant was taken";
    } catch (const Zelt::JsonMapError& e) {
        EXPECT_STREQ(e.what(), "member \"group\": expected an object");
    }
}
