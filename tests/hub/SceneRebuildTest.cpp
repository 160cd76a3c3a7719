// Saved scenes rebuilt into elements by the element rules, written back (Mono's binary formatter as the peer),
// and a rebuilt scene as a picture.
#include <filesystem>

#include "HubWorld.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/storage/LocalDataManager.h"
#include "state/records/LocalDataManager.h"
#include "support/Golden.h"
#include "support/MonoRecordPeer.h"

namespace {

namespace fs = std::filesystem;
using hubtest::HubWorld;
using Peer = engine::testing::MonoRecordPeer;

// Makes one saved record. Text and colour stay absent unless given, and absent is not the same as
// an empty string: the write-back checks below compare with std::nullopt.
LocalRoomDataItem Item(RoomMoveType type, int id, float x, float y, float scale, bool turn, float rot,
                       std::optional<std::string> text = {}, std::optional<std::string> colour = {}) {
    LocalRoomDataItem i;
    i.type = type;
    i.ID = id;
    i.posX = x;
    i.posY = y;
    i.scale = scale;
    i.isTurn = turn;
    i.RotateValue = rot;
    i.Text = std::move(text);
    i.ColorString = std::move(colour);
    return i;
}

// Collects the elements in sibling order, which the tests match against record order. Children
// without a RoomMoveItem are left out, and so are those already marked for destruction.
std::vector<RoomMoveItem*> Elements(engine::GameObject* layer) {
    std::vector<RoomMoveItem*> out;
    for (auto* c : layer->children())
        if (auto* e = c->GetComponent<RoomMoveItem>(); e && !c->IsDestroyPending()) out.push_back(e);
    return out;
}

TEST_F(HubWorld, ASavedSceneRebuildsInRecordOrderByTheElementRules) {
    // A plain object without a RoomMoveItem, which Elements would not list. Only the count of the
    // layer's children further down shows that the rebuild cleared it away.
    engine::GameObject::Create("old element", layer);
    LocalRoomData room;
    room.localRoomDataItems = {
        Item(RoomMoveType::Decorate, 30002, -300, 100, 1.1f, true, 30),
        Item(RoomMoveType::Bg, 20001, 0, 0, 1, false, 0),
        Item(RoomMoveType::Chat, 40001, 200, 200, 1, true, 0, "你好"),
        Item(RoomMoveType::Role, 3, 0, 0, 1, false, 0),
        Item(RoomMoveType::Word, 50002, 100, -200, 0.9f, false, 315, std::nullopt, "FF6FA5FF"),
    };
    LocalDataManager::Instance().CreateRoomInstance(room, layer);
    // The step carries out the pending destruction of the old content, so the child count below
    // sees only what was built.
    world.Step();
    auto elements = Elements(layer);
    ASSERT_EQ(elements.size(), 3u) << "the old element is gone and types 1 and 5 build nothing";
    EXPECT_EQ(layer->children().size(), 3u);

    RoomMoveItem* deco = elements[0];
    EXPECT_EQ(deco->moveType, RoomMoveType::Decorate);
    EXPECT_EQ(deco->SaveDataID, 30002);
    EXPECT_TRUE(deco->isTurn);
    // The record holds a positive scale of 1.1 and the flip as a separate flag; together they
    // become an x of -1.1 and a y of 1.1.
    EXPECT_FLOAT_EQ(deco->transform()->localScale().x, -1.1f);
    EXPECT_FLOAT_EQ(deco->transform()->localScale().y, 1.1f);
    EXPECT_NEAR(deco->RotateValue(), 30, 1e-4);
    EXPECT_EQ(deco->transform()->anchoredPosition(), engine::Vector2(-300, 100));
    auto* picture = deco->gameObject()->Find("Item")->GetComponent<engine::Image>();
    ASSERT_TRUE(picture->sprite()) << "the picture of its id";
    // The picture takes the size of its sprite, whatever size the template gave it.
    EXPECT_EQ(picture->transform()->sizeDelta(), picture->sprite()->rect.size());

    RoomMoveItem* chat = elements[1];
    EXPECT_EQ(chat->moveType, RoomMoveType::Chat);
    EXPECT_EQ(chat->gameObject()->Find("Item/Text")->GetComponent<engine::Text>()->text(), "你好");
    EXPECT_TRUE(chat->isTurn);

    RoomMoveItem* word = elements[2];
    EXPECT_EQ(word->ColorString(), "FF6FA5FF");
    EXPECT_NEAR(word->RotateValue(), 315, 1e-4);

    // Written back by the same rules, each element gives its record again.
    for (std::size_t i : {0u, 1u, 2u}) {
        // The background and the role, records 1 and 3, built nothing, so elements 0, 1 and 2
        // belong to records 0, 2 and 4.
        const LocalRoomDataItem& want = room.localRoomDataItems[i == 0 ? 0 : i == 1 ? 2 : 4];
        LocalRoomDataItem got = SceneItemOf(*elements[i]);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.ID, want.ID);
        // Only a bubble writes its text; the decoration and the word must leave the field absent.
        EXPECT_EQ(got.Text, want.type == RoomMoveType::Chat ? want.Text : std::nullopt);
        EXPECT_EQ(got.ColorString, want.ColorString);
        EXPECT_FLOAT_EQ(got.posX, want.posX);
        EXPECT_FLOAT_EQ(got.posY, want.posY);
        // The flipped decoration has an x of -1.1 but must be saved as 1.1, with the flip in
        // isTurn alone. A negative scale here would store the flip twice.
        EXPECT_FLOAT_EQ(got.scale, want.scale);
        EXPECT_EQ(got.isTurn, want.isTurn);
        EXPECT_NEAR(got.RotateValue, want.RotateValue, 1e-4);
    }
}

// A record whose id has no picture must not be dropped. The element is built all the same and
// keeps its id.
TEST_F(HubWorld, AnItemWithoutItsPictureStillBuildsItsElement) {
    LocalRoomData room;
    room.localRoomDataItems = {Item(RoomMoveType::Decorate, 99999, 10, 20, 1, false, 0)};
    LocalDataManager::Instance().CreateRoomInstance(room, layer);
    world.Step();
    auto elements = Elements(layer);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->SaveDataID, 99999);
}

// Adds the Mono peer to the hub world. The peer's files are prepared once for the whole suite and
// shared by its tests.
class MonoScene : public HubWorld {
protected:
    static void SetUpTestSuite() { Peer::Prepare("hub-scene"); }
    static void TearDownTestSuite() { Peer::Cleanup(); }
    void SetUp() override {
        // A machine without Mono skips the test, but an installed Mono whose preparation failed is
        // a real failure, reported with its error.
        if (!Peer::Installed()) GTEST_SKIP() << Peer::kSkipReason;
        ASSERT_TRUE(Peer::ready()) << Peer::error();
    }
};

TEST_F(MonoScene, ASceneMonoWroteRebuildsAndWritesBackByteForByte) {
    using Files = Zelt::LocalDataManager;
    // copy_file does not create missing directories, so the folder has to exist first.
    fs::create_directories(world.dataDir() + "/RoomSave");
    fs::copy_file(Peer::dir() / "mono" / "room_scene.bin", fs::path(world.dataDir()) / "RoomSave" / "mono.data");
    auto room = Files::Instance().ReadData<LocalRoomData>("/RoomSave/mono.data");
    ASSERT_TRUE(room);
    ASSERT_EQ(room->localRoomDataItems.size(), 3u);
    // Two classes share a name here: Zelt::LocalDataManager, aliased to Files, reads and writes
    // the records, while the global one turns a record into elements.
    LocalDataManager::Instance().CreateRoomInstance(*room, layer);
    world.Step();

    LocalRoomData back;
    // The scene's own ids are carried over by hand, since SceneItemOf gives only the item of a
    // single element. SaveID also picks the file that is read back below.
    back.SaveID = room->SaveID;
    back.BGID = room->BGID;
    for (RoomMoveItem* e : Elements(layer)) back.localRoomDataItems.push_back(SceneItemOf(*e));
    ASSERT_EQ(back.localRoomDataItems.size(), 3u);
    ASSERT_TRUE(Files::Instance().SaveData(back, "RoomSave/RoomSave"));
    // Comparing whole files covers the order of the items and the encoding as well as the values,
    // which a comparison of fields after reading would miss.
    EXPECT_TRUE(Peer::Slurp(Files::FileFor("RoomSave/RoomSave", back.SaveID)) ==
                Peer::Slurp(Peer::dir() / "mono" / "room_scene.bin"))
        << "the rebuilt scene is written otherwise than Mono wrote it";
}

TEST_F(HubWorld, ARebuiltSceneLooksLikeAPictureFromTheGame) {
    // The background is made beside the layer and not inside it, because CreateRoomInstance
    // empties the layer before it builds.
    auto* bg = engine::GameObject::Create("BG", layer->transform()->parent()->gameObject());
    bg->transform()->SetAnchorMin({0, 0});
    bg->transform()->SetAnchorMax({1, 1});
    // With the anchors at opposite corners, a size delta of zero makes the image fill its parent
    // exactly.
    bg->transform()->SetSizeDelta({0, 0});
    bg->AddComponent<engine::Image>()->SetSprite(Zelt::LoaderManager::Instance().loader->GetABAsset<engine::Sprite>("20002"));
    // Siblings are drawn in order, so the background has to come first or it would cover the
    // scene.
    bg->transform()->SetAsFirstSibling();
    LocalRoomData room;
    room.localRoomDataItems = {
        Item(RoomMoveType::Decorate, 30009, -640, -230, 1.1f, false, 0),   // a tree
        Item(RoomMoveType::Decorate, 30013, 420, -300, 1, false, 0),       // a teddy bear
        Item(RoomMoveType::Decorate, 30025, -250, -330, 1.15f, true, 337.5f),  // a cat, flipped, turned, scaled
        Item(RoomMoveType::Decorate, 30018, 760, -250, 0.9f, false, 0),    // balloons
        Item(RoomMoveType::Chat, 40001, -120, 150, 1, false, 0, "一起去野餐吧！"),
        Item(RoomMoveType::Word, 50003, 520, 300, 1, false, 22.5f, std::nullopt, "FF6FA5FF"),
    };
    LocalDataManager::Instance().CreateRoomInstance(room, layer);
    engine::Renderer renderer(world.engine());
    world.Step(2);
    auto picture = renderer.RenderScene(960, 540);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, fs::path(DRESSUP_FIXTURES) / "hub" / "rebuilt_scene.png",
                                         "hub_rebuilt_scene.png");
}

}  // namespace
