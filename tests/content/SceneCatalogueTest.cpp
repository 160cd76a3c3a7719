// The scene catalogue's content: the tables the editor builds its catalogue from, and for every row the
// picture, the thumbnail and the tab icon the build drew.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "support/TestWorld.h"

namespace {

class SceneCatalogueTest : public engine::testing::TestWorldFixture {
protected:
    void SetUp() override {
        SingleTon<MakerCommonData>::Reset();
        MakerCommonData::Instance().LoadAllTables();
    }
    void TearDown() override { SingleTon<MakerCommonData>::Reset(); }
};

TEST_F(SceneCatalogueTest, EveryItemHasItsPictureThumbnailAndCategoryAndTheUnlockKindsAreAllThere) {
    auto& data = MakerCommonData::Instance();
    // The categories are the table's own keys 1 to 4, each with its thumbnail group and tab icon.
    ASSERT_EQ(data.RoomPath.size(), 4u);
    auto icons = content_test::ThumbGroup("RoomSelectIcon");
    ASSERT_TRUE(icons) << "no thumbnail group RoomSelectIcon; is content_art built?";
    for (int c = 1; c <= 4; ++c) {
        ASSERT_TRUE(data.RoomPath.count(c)) << c;
        EXPECT_TRUE(icons->LoadAsset<engine::Sprite>(data.RoomPath[c].picName)) << c;
    }

    std::map<int, int> perCategory;
    std::set<int> unlockKinds;
    for (auto& [id, row] : data.RoomTableData) {
        SCOPED_TRACE(id);
        int c = int(row.categoryId);
        ++perCategory[c];
        unlockKinds.insert(int(row.unlockType));
        if (row.unlockType == unlockType::Gold) {
            EXPECT_GT(row.productPrice, 0);
        }
        ASSERT_TRUE(data.RoomPath.count(c)) << "a category without a row";
        std::string name = std::to_string(id);
        std::string file = engine::AssetBundle::FindFile("item/" + name);
        ASSERT_FALSE(file.empty()) << "no bundle item/" << name;
        auto picture = engine::AssetBundle::LoadFromFile(file)->LoadAsset<engine::Sprite>(name);
        ASSERT_TRUE(picture);
        if (c == 1) {
            EXPECT_EQ(picture->rect.width, 1920);
            EXPECT_EQ(picture->rect.height, 1080);
        }
        auto thumbs = content_test::ThumbGroup(data.RoomPath[c].path);
        ASSERT_TRUE(thumbs);
        auto thumb = thumbs->LoadAsset<engine::Sprite>(name);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->rect.width, 128);
    }
    EXPECT_GE(perCategory[1], 8);
    EXPECT_GE(perCategory[2], 30);
    EXPECT_GE(perCategory[3], 4);
    EXPECT_GE(perCategory[4], 6);
    EXPECT_EQ(unlockKinds, (std::set<int>{0, 1, 2})) << "free, rewarded ad and gold";

    // The editor's default background is a free background of the table.
    const std::string* dflt = data.GlobalValue("defaultRoomBgImg");
    ASSERT_TRUE(dflt);
    int id = std::stoi(*dflt);
    EXPECT_EQ(id, ConstClass::DefaultBGID);
    ASSERT_TRUE(data.RoomTableData.count(id));
    EXPECT_EQ(data.RoomTableData[id].categoryId, RoomMoveType::Bg);
    EXPECT_EQ(data.RoomTableData[id].unlockType, unlockType::unLock);
}

}  // namespace
