// The player state: currencies, counters, clamps, wraps and broadcasts; lists and marks; the save-file maps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/storage/PlayerPrefs.h"
#include "framework/storage/VessaData.h"
#include "tests/state/StateWorld.h"

using statetest::StateWorld;
using Zelt::EventCenter;

namespace {

struct GameDataWorld : StateWorld {
    GameDataWorld() {
        Global({{"InitialCoinsNumber", "150"}, {"saveButtonEffect", "3"}, {"dressActionID", "3#5#7"},
                {"dressEffectType", "9#11"}});
        Table("filepath", {R"({"ID":1,"path":"Body"})", R"({"ID":9,"path":"Top"})"});
        Table("deploy_dressup", {R"({"ID":9001,"BigEquipTypeID":9})", R"({"ID":9002,"BigEquipTypeID":9})",
                                 R"({"ID":17001,"BigEquipTypeID":17})", R"({"ID":11001,"BigEquipTypeID":11})"});
        Table("deploy_gacha", {R"({"ID":11001,"percentGacha":1,"group":[{"spineID":11001},{"spineID":11101}]})"});
        Table("deploy_pose", {R"({"ID":1,"poseName":"pose1","isUnlock":true})", R"({"ID":2,"poseName":"pose2"})"});
        LoadTables();
    }
};

TEST(StateGameData, GoldIsNeverNegativeAndBroadcastsTheStoredValue) {
    GameDataWorld w;
    std::vector<int> heard;
    Zelt::Action<int> listener = Zelt::Action<int>::Keyed(&heard, "gold", [&](int v) { heard.push_back(v); });
    EventCenter::AddListener(EventType::OnGoldChange, listener);
    auto& game = GameData::Instance();
    game.Gold(-5);
    EXPECT_EQ(game.Gold(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gold", 99), 0);
    game.Leaf(-1);
    EXPECT_EQ(game.Leaf(), 0);
    game.Gold(40);
    EXPECT_EQ(heard, (std::vector<int>{0, 40}));
}

TEST(StateGameData, AFreshGoldReadGivesTheInitialCoinsAndWritesNothing) {
    GameDataWorld w;
    EXPECT_EQ(GameData::Instance().Gold(), 150);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Gold"));
}

// Cached properties read their key once; the others see every change of the store.
TEST(StateGameData, CachedPropertiesReadTheirKeyOnce) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    EXPECT_EQ(game.SigninDay(), 0);
    EXPECT_EQ(game.TotalOpenGameCount(), 0);
    engine::PlayerPrefs::SetInt("SigninDay", 4);
    engine::PlayerPrefs::SetInt("TotalOpenGameCount", 4);
    EXPECT_EQ(game.SigninDay(), 0);
    EXPECT_EQ(game.TotalOpenGameCount(), 4);
}

TEST(StateGameData, RoomPosWrapsAtTwoHundred) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    EXPECT_EQ(game.RoomPos(), -100);
    struct Case { int set, stored; };
    for (Case c : {Case{199, 199}, Case{200, -100}, Case{250, -100}, Case{-100, -100}}) {
        game.RoomPos(c.set);
        EXPECT_EQ(game.RoomPos(), c.stored) << c.set;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RoomPos"), c.stored) << c.set;
    }
}

TEST(StateGameData, AgeCountersAskForTheAgeWindowAtTheirThresholds) {
    GameDataWorld w;
    int asked = 0;
    EventCenter::AddListener(EventTpyeAge::openAgePanel, Zelt::Action<>::Keyed(&asked, "age", [&] { ++asked; }));
    auto& game = GameData::Instance();
    struct Case { bool reward; int value; bool asks; };
    for (Case c : {Case{true, 0, false}, Case{true, 1, true}, Case{false, 1, false}, Case{false, 2, true}}) {
        int before = asked;
        if (c.reward) game.Age_RewardADS(c.value);
        else game.Age_InsertADS(c.value);
        EXPECT_EQ(asked - before, c.asks ? 1 : 0) << (c.reward ? "reward " : "insert ") << c.value;
    }
}

// A new role takes BodySaveDataNum and advances it; a new scene takes RoomSaveDataNum + 1. Each counter
// has its own preference.
TEST(StateGameData, RoleAndSceneNumbersKeepTheirOwnCounters) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    int role = game.BodySaveDataNum();
    game.BodySaveDataNum(role + 1);
    int scene = game.RoomSaveDataNum() + 1;
    game.RoomSaveDataNum(scene);
    EXPECT_EQ(role, 0);
    EXPECT_EQ(scene, 1);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    SingleTon<GameData>::Reset();
    EXPECT_EQ(GameData::Instance().BodySaveDataNum(), 1);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BodySaveDataNum"), 1);
}

TEST(StateGameData, ListsKeepRepeatsAndReadingGivesACopy) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    game.SetDressItem(9001);
    game.SetDressItem(9001);
    auto list = game.GetDressItem();
    EXPECT_EQ(list, (std::vector<int>{9001, 9001}));
    list.push_back(1);
    EXPECT_EQ(game.GetDressItem().size(), 2u);
    game.SetDressColorItem(11101);
    game.SetDressColorItem(11101);
    EXPECT_EQ(game.GetNewGetDressItem(), (std::vector<int>{11101, 11101}));
    auto& owned = game.GetDressColorItem();
    EXPECT_EQ(owned.size(), 1u);
    EXPECT_EQ(&owned, &game.GetDressColorItem());
}

// New marks: a category without a "Table/filepath" row (17) still has its counter; a colour variant
// counts in its garment's category; a touched id shows no mark; an ad id that is no garment is ignored.
TEST(StateGameData, WardrobeNewMarksCountPerCategory) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    for (int id : {9001, 17001, 11101, 9002}) game.SetNewGetDressItem(id);
    game.SetNewGetDressTouchedItem(9002);
    game.SetNewGetDressAdsItem(9001);
    game.SetNewGetDressAdsItem(555);
    game.InitDressShowNewData();
    ASSERT_GE(game.newGetDressBigType.size(), 19u);
    EXPECT_EQ(game.newGetDressBigType[9], 2);   // 9001 received and by ad
    EXPECT_EQ(game.newGetDressBigType[17], 1);
    EXPECT_EQ(game.newGetDressBigType[11], 1);  // the variant 11101 of prize 11001
    EXPECT_EQ(game.ShowGetDressItem, (std::vector<int>{9001, 17001, 11101, 9001}));
}

TEST(StateGameData, HubMarksSkipWhatWasSeen) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    int heard = -1;
    EventCenter::AddListener(EventType::SetHomeNewRole, Zelt::Action<int>::Keyed(&heard, "r", [&](int n) { heard = n; }));
    game.SetNewHomeRole(0);
    game.SetNewHomeRole(1);
    game.SetNewHomeTouchedRole(0);
    EXPECT_EQ(heard, 0);
    game.InitNewHomeRole();
    EXPECT_EQ(game.list_NewHomeRole, (std::vector<int>{1}));
    game.SetNewHomeBG(3);
    game.InitNewHomeBG();
    EXPECT_EQ(game.list_NewHomeBG, (std::vector<int>{3}));
}

TEST(StateGameData, SaveTipBroadcastsOnceEnoughCategoriesChanged) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    std::vector<int> at;
    BigEquipType current{};
    EventCenter::AddListener(EventType::SaveTipFx, Zelt::Action<>::Keyed(&at, "tip", [&] { at.push_back(int(current)); }));
    game.InitSaveTipFx();
    for (int c : {2, 2, 5, 9}) {
        current = BigEquipType(c);
        game.SetSaveTipFxCount(current);
    }
    EXPECT_EQ(at, (std::vector<int>{9}));
    EXPECT_EQ(game.DressActionID(), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(game.DressAniBigType(), (std::vector<BigEquipType>{BigEquipType::Top, BigEquipType::Dress}));
}

TEST(StateGameData, FirstRewardIdIsKeptOnlyWhileFirstPlayReward) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    game.SetFirstRewardID(9001);
    EXPECT_EQ(game.FirstRewardID(), 9001);
    game.IsFirstPlayReward(false);
    game.SetFirstRewardID(888);
    EXPECT_EQ(game.FirstRewardID(), 9001);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pose map is sealed in the save file; HasKey sees it with the default settings, and a key written with
// the default settings stays readable beside it, also after a restart.
TEST(StateGameData, PoseMapIsEncryptedInTheSaveFile) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    auto& file = engine::SaveFile::Default();
    file.SetInt("abkey", 1);
    PoseTable unlocked = game.GetPoseSaveDataDict().at(2);
    unlocked.isUnlock = true;
    game.SetPoseItemToUnlock(2, &unlocked);
    ASSERT_TRUE(file.Flush());

    std::string text = FileText(file.path());
    EXPECT_EQ(text.find("pose2"), std::string::npos);
    EXPECT_NE(text.find("PoseDataDictKey"), std::string::npos);
    file.Reload();
    EXPECT_TRUE(file.HasKey("PoseDataDictKey", engine::SaveSettings::Default()));
    EXPECT_EQ(file.GetInt("abkey", -1), 1);
    auto& saved = game.GetPoseSaveDataDict();
    EXPECT_NE(&saved, &MakerCommonData::Instance().PoseTable) << "read from the save file once saved";
    EXPECT_TRUE(saved.at(2).isUnlock);
    EXPECT_EQ(saved.at(2).poseName, "pose2");
    EXPECT_FALSE(engine::Log::Contains("PoseDataDictKey", engine::LogLevel::Warning));
}

// Until the first save the pose and face maps are the content tables themselves: a row changed through the
// map is changed in the table. Once saved, each read loads the saved map afresh, in the table's row order.
TEST(StateGameData, PoseAndFaceMapsAreTheLiveTablesUntilTheFirstSave) {
    StateWorld w;
    w.Table("deploy_pose", {R"({"ID":30,"poseName":"p30"})", R"({"ID":4,"poseName":"p4"})", R"({"ID":100})"});
    w.Table("deploy_face", {R"({"ID":30,"isNew":true})", R"({"ID":4})", R"({"ID":100})"});
    w.LoadTables();
    auto& game = GameData::Instance();
    auto& common = MakerCommonData::Instance();
    auto order = [](const auto& map) {
        std::vector<int> ids;
        for (auto& [id, row] : map) ids.push_back(id);
        return ids;
    };
    const std::vector<int> fileOrder{30, 4, 100};

    auto& poses = game.GetPoseSaveDataDict();
    ASSERT_EQ(&poses, &common.PoseTable);
    poses.at(4).isNew = true;  // as the hub's unlock-all switch marks rows
    EXPECT_TRUE(common.PoseTable.at(4).isNew);
    PoseTable unlocked = poses.at(30);
    unlocked.isUnlock = true;
    game.SetPoseItemToUnlock(30, &unlocked);
    EXPECT_TRUE(common.PoseTable.at(30).isUnlock) << "the first save replaces the row of the live table";
    auto& savedPoses = game.GetPoseSaveDataDict();
    EXPECT_NE(&savedPoses, &common.PoseTable);
    EXPECT_EQ(order(savedPoses), fileOrder);
    EXPECT_TRUE(savedPoses.at(30).isUnlock);
    EXPECT_TRUE(savedPoses.at(4).isNew);
    savedPoses.at(4).isNew = false;  // a change of the loaded copy is not a save
    EXPECT_TRUE(game.GetPoseSaveDataDict().at(4).isNew);
    // A row taken from the loaded map stays valid for the call that saves it.
    auto& again = game.GetPoseSaveDataDict();
    again.at(100).isUnlock = true;
    game.SetPoseItemToUnlock(100, &again.at(100));
    EXPECT_TRUE(game.GetPoseSaveDataDict().at(100).isUnlock);

    auto& faces = game.GetFaceSaveDataDict();
    ASSERT_EQ(&faces, &common.FaceTable);
    FaceTable face = faces.at(4);
    face.isUnlock = true;
    game.SetFaceItemToUnlock(4, &face);
    auto& savedFaces = game.GetFaceSaveDataDict();
    EXPECT_NE(&savedFaces, &common.FaceTable);
    EXPECT_EQ(order(savedFaces), fileOrder);
    EXPECT_TRUE(savedFaces.at(4).isUnlock);
    EXPECT_TRUE(savedFaces.at(30).isNew);
}

TEST(StateGameData, PoseUnlockIgnoresBadIdsAndMissingRows) {
    GameDataWorld w;
    auto& game = GameData::Instance();
    PoseTable row;
    game.SetPoseItemToUnlock(0, &row);
    game.SetPoseItemToUnlock(7, &row);
    game.SetPoseItemToUnlock(1, nullptr);
    EXPECT_FALSE(engine::SaveFile::Default().HasKey("PoseDataDictKey"));
}

// A saved value that does not decrypt or does not hold a map is logged and counts as absent.
TEST(StateGameData, AnUnreadablePoseMapFallsBackToTheTable) {
    GameDataWorld w;
    auto& file = engine::SaveFile::Default();
    struct Case { const char* name; std::function<void()> write; };
    for (const Case& c : {Case{"plain", [&] { file.SetInt("PoseDataDictKey", 3); }},
                          Case{"wrong shape", [&] { file.SetJson("PoseDataDictKey", nlohmann::json::array({1, 2}),
                                                                  DressData::Instance().EncryptSettings); }},
                          Case{"bad record", [&] { file.SetJson("PoseDataDictKey", {{"1", {{"isUnlock", "maybe"}}}},
                                                                 DressData::Instance().EncryptSettings); }}}) {
        engine::Log::Clear();
        c.write();
        auto& map = GameData::Instance().GetPoseSaveDataDict();
        EXPECT_EQ(map.size(), 2u) << c.name;
        EXPECT_TRUE(engine::Log::Contains("PoseDataDictKey", engine::LogLevel::Error)) << c.name;
    }
}

}  // namespace

// Engines one after the other: the player state singleton of the first is not the second's.
TEST(GameDataEngines, EachEngineHasItsOwnPlayerState) {
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestWorld world;
        EXPECT_FALSE(GameData::Instance().isRareDress) << "run " << run;
        EXPECT_EQ(GameData::Instance().roomPosCache, -1) << "run " << run;
        GameData::Instance().isRareDress = true;
        GameData::Instance().roomPosCache = 7;
    }
}
