// The character's content pack: the tables load, every id they reference has its row, skeleton data,
// attachment list and thumbnail, the attachment lists fit the body and the items' skins, and every
// animation the tables and constants name exists in the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "character/HtmlColor.h"
#include "content/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Paths.h"
#include "framework/tables/TableManager.h"
#include "support/TestWorld.h"

using namespace content_test;

namespace {

constexpr int kFrontHairSmallID = 115, kBackHairSmallID = 10;
const char* const kBodyGroup = "10001";

class CatalogueTest : public engine::testing::TestWorldFixture {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(cat.Load());
        body = GroupSkeleton(kBodyGroup);
        ASSERT_TRUE(body) << "the body's group \"thumb/10001\" is missing; is content_art built?";
    }
    bool Wearable(int id) const {
        auto it = cat.dress.find(id);
        return it != cat.dress.end() && Category(it->second) != Anim && Category(it->second) != Body;
    }
    // Everything a worn id needs: its skeleton data, its attachment list and (for wardrobe rows) its thumbnail.
    void ExpectWearable(int id, const std::string& where) {
        SCOPED_TRACE(where + " " + std::to_string(id));
        EXPECT_TRUE(GroupSkeleton(std::to_string(id))) << "no skeleton data";
        EXPECT_TRUE(AttachmentList(std::to_string(id)).is_object()) << "no attachment list";
    }
    void ExpectThumbnail(int category, const std::string& asset) {
        auto it = cat.paths.find(category);
        ASSERT_NE(it, cat.paths.end()) << "no filepath row for category " << category;
        auto group = ThumbGroup(it->second.path);
        ASSERT_TRUE(group) << "no thumbnail group " << it->second.path;
        EXPECT_TRUE(group->LoadAsset<engine::Sprite>(asset)) << "no thumbnail " << asset << " in " << it->second.path;
    }
    Catalogue cat;
    engine::SkeletonDataPtr body;
};

}  // namespace

TEST_F(CatalogueTest, CategoriesItemsAndUnlockKindsFormACoherentWardrobe) {
    // 19 categories, keyed 0 to 18, each with its group and tab icon.
    ASSERT_EQ(cat.paths.size(), 19u);
    for (int c = 0; c <= Neck; ++c) {
        ASSERT_TRUE(cat.paths.count(c)) << c;
        EXPECT_FALSE(cat.paths[c].path.empty());
        EXPECT_FALSE(cat.paths[c].picName.empty());
    }
    std::map<int, int> perCategory;
    std::set<int> unlockKinds;
    for (auto& r : cat.dressList) {
        SCOPED_TRACE(r.ID);
        // Ids encode their category: 100000 + category * 1000 + number.
        EXPECT_EQ((r.ID / 1000) % 100, Category(r));
        unlockKinds.insert(Unlock(r));
        if (Unlock(r) == 2) { EXPECT_GT(r.productPrice, 0); }
        if (Category(r) == FrontHair) { EXPECT_EQ(r.SmallEquipType, kFrontHairSmallID); }
        if (Category(r) == BackHair) { EXPECT_EQ(r.SmallEquipType, kBackHairSmallID); }
        // Won and suit items wait hidden until the player owns them.
        if (Unlock(r) == 3 || Unlock(r) == 4) { EXPECT_FALSE(r.isActive); }
        if (r.isActive) ++perCategory[Category(r)];
    }
    EXPECT_EQ(unlockKinds, (std::set<int>{0, 1, 2, 3, 4}));
    for (int c = Body; c <= Neck; ++c) {
        EXPECT_GE(perCategory[c], 5) << "category " << c;
        EXPECT_LE(perCategory[c], 12) << "category " << c;
    }
    // A dress takes the place of a top (one sub-slot), every other category keeps its own.
    int topSlot = 0, dressSlot = 0;
    for (auto& r : cat.dressList) {
        if (Category(r) == Top) topSlot = r.SmallEquipType;
        if (Category(r) == Dress) dressSlot = r.SmallEquipType;
    }
    EXPECT_EQ(topSlot, dressSlot);
    EXPECT_TRUE(std::any_of(cat.dressList.begin(), cat.dressList.end(), [](auto& r) { return r.hasColor; }));
    EXPECT_TRUE(std::any_of(cat.dressList.begin(), cat.dressList.end(), [](auto& r) { return r.hasAnim; }));
    // Fourteen hair swatches, each written as the pickers write colours (so a stored swatch colour marks its
    // swatch again), and the skin tones the body items use.
    int swatches = 0;
    for (auto& [id, c] : cat.colours) {
        engine::Color parsed;
        EXPECT_TRUE(engine::ParseHexColor(c.colorLabel, parsed)) << id << " " << c.colorLabel;
        if (c.type == 0) {
            EXPECT_EQ(ToRgba8(parsed), c.colorLabel) << id;
        }
        swatches += c.type == 0;
    }
    EXPECT_EQ(swatches, 14);
}

TEST_F(CatalogueTest, EveryReferencedIdHasItsRowSkeletonListAndThumbnail) {
    // Defaults of the categories.
    for (auto& [c, p] : cat.paths)
        if (p.DeleteID) {
            ASSERT_TRUE(cat.dress.count(p.DeleteID)) << "default of " << c;
            EXPECT_EQ(Category(cat.dress[p.DeleteID]), c);
        }
    // Outfits and rewards of the global table; the body colour of an outfit is skipped when worn.
    for (const char* key : {"newReward", "AgePanelSuit", "MissionPanelSuit"}) {
        auto ids = cat.GlobalList(key);
        EXPECT_FALSE(ids.empty()) << key;
        for (int id : ids) {
            ASSERT_TRUE(cat.dress.count(id)) << key << " " << id;
            if (Wearable(id)) ExpectWearable(id, key);
        }
    }
    for (int id : cat.GlobalList("dressActionID")) EXPECT_TRUE(cat.motions.count(id)) << "dressActionID " << id;
    for (const char* key : {"dressEffectType", "displayType"})
        for (int c : cat.GlobalList(key)) EXPECT_TRUE(cat.paths.count(c)) << key << " " << c;
    EXPECT_GT(std::stoi(cat.global.at("saveButtonEffect").param1), 0);
    engine::Color hair;
    EXPECT_TRUE(engine::ParseHexColor(cat.global.at("AgePanelHairColor").param1, hair));
    // The show-off circle draws one of the nine celebrations 516001 to 516009.
    for (int id = 516001; id < 516010; ++id) EXPECT_TRUE(cat.motions.count(id)) << id;

    // Every wardrobe row: colours, motions, skeleton data, attachment list, thumbnail in its category's group.
    for (auto& r : cat.dressList) {
        SCOPED_TRACE(r.ID);
        if (Category(r) == Body) { EXPECT_TRUE(cat.colours.count(r.colorId)) << "colorId " << r.colorId; }
        if (r.hasAnim) { EXPECT_TRUE(cat.motions.count(r.animId)) << "animId " << r.animId; }
        if (Wearable(r.ID)) ExpectWearable(r.ID, "item");
        ExpectThumbnail(Category(r), std::to_string(r.ID));
    }
    // Motions, poses and faces show their icons from the motion category's group; faces are worn.
    for (auto& m : cat.motionList) ExpectThumbnail(Anim, m.aminName);
    for (auto& [id, p] : cat.poses) ExpectThumbnail(Anim, p.poseName);
    for (auto& [id, f] : cat.faces) {
        ExpectThumbnail(Anim, std::to_string(id));
        ExpectWearable(id, "face");
    }
    // Tab icons.
    auto icons = ThumbGroup("DressSelectIcon");
    ASSERT_TRUE(icons);
    for (auto& [c, p] : cat.paths) EXPECT_TRUE(icons->LoadAsset<engine::Sprite>(p.picName)) << p.picName;

    // Items other tables hand out: task and sign-in rewards, partners' outfits and dialogue looks.
    struct Award : JsonBase {
        int awardType = 0, awardParam = 0, faceId = 0, animId = 0, curDressId = 0;
        std::vector<int> awardId, dressId;
        void ReadJson(const nlohmann::json& j) override {
            JsonBase::ReadJson(j);
            ReadMember(j, "awardType", awardType);
            ReadMember(j, "awardParam", awardParam);
            ReadMember(j, "awardId", awardId);
            ReadMember(j, "faceId", faceId);
            ReadMember(j, "animId", animId);
            ReadMember(j, "curDressId", curDressId);
            ReadMember(j, "dressId", dressId);
        }
    };
    auto& tm = Zelt::TableManager::Instance();
    std::vector<Award> rows;
    for (const char* t : {"Table/mission", "Table/attendance", "Table/deploy_partner", "Table/dialogue"}) {
        // A table of another part of the game may not be shipped yet.
        if (!std::filesystem::exists(engine::Paths::ResourcesPath() + "/" + t + ".txt")) continue;
        EXPECT_NO_THROW(tm.LoadTable(t, rows)) << t;
    }
    for (auto& a : rows) {
        std::vector<int> items = a.awardId;
        items.insert(items.end(), a.dressId.begin(), a.dressId.end());
        if (a.awardType == 3) items.push_back(a.awardParam);
        if (a.curDressId) items.push_back(a.curDressId);
        for (int id : items) EXPECT_TRUE(cat.dress.count(id)) << "rewarded item " << id;
        if (a.faceId) { EXPECT_TRUE(cat.faces.count(a.faceId)) << "dialogue face " << a.faceId; }
        if (a.animId) { EXPECT_TRUE(cat.motions.count(a.animId)) << "dialogue motion " << a.animId; }
    }
}

TEST_F(CatalogueTest, AttachmentListsNameBodySlotsAndTheirItemsAttachments) {
    nlohmann::json fileList = AttachmentList("SpineFileList");
    ASSERT_TRUE(fileList.is_object() && fileList["fileList"].is_array());
    std::set<int> listed;
    for (auto& id : fileList["fileList"]) EXPECT_TRUE(listed.insert(id.get<int>()).second) << "listed twice: " << id;
    for (auto& r : cat.dressList)
        if (Wearable(r.ID)) { EXPECT_TRUE(listed.count(r.ID)) << r.ID; }
    for (auto& [id, f] : cat.faces) EXPECT_TRUE(listed.count(id)) << id;

    for (int id : listed) {
        SCOPED_TRACE(id);
        nlohmann::json list = AttachmentList(std::to_string(id));
        auto item = GroupSkeleton(std::to_string(id));
        ASSERT_TRUE(list.is_object() && item);
        EXPECT_EQ(list.value("ID", 0), id);
        ASSERT_TRUE(list["attachList"].is_array());
        EXPECT_FALSE(list["attachList"].empty());
        std::set<std::string> slots;
        for (auto& pair : list["attachList"]) {
            std::string slot = pair.value("soltname", ""), name = pair.value("attachname", "");
            slots.insert(slot);
            EXPECT_GE(body->FindSlotIndex(slot), 0) << "the body has no slot " << slot;
            int index = item->FindSlotIndex(slot);
            ASSERT_GE(index, 0) << "the item has no slot " << slot;
            auto att = item->defaultSkin()->GetAttachment(index, name);
            ASSERT_TRUE(att) << "the item's skin has no " << name << " for " << slot;
            EXPECT_TRUE(static_cast<const engine::RegionAttachment&>(*att).sprite) << name << " draws nothing";
        }
        // What the list wears is what taking the item off empties: the skin's slots.
        std::set<std::string> skinSlots;
        for (auto& e : item->defaultSkin()->entries()) skinSlots.insert(item->slots()[std::size_t(e.slotIndex)].name);
        EXPECT_EQ(slots, skinSlots);
    }
}

TEST_F(CatalogueTest, TheBodyHasEverySlotBoneAndAnimationTheGameNames) {
    // The 21 skin slots in the character's order.
    const std::vector<std::string> bodySlots = {
        "armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down", "body", "neck", "armL_up",
        "head", "armL_down", "handL", "handshape1", "handshape2", "handshape3", "handshape4", "handshape5",
        "handshape6", "handshape7", "handshape8"};
    int last = -1;
    for (auto& s : bodySlots) {
        int i = body->FindSlotIndex(s);
        EXPECT_GT(i, last) << s << " out of order";
        last = std::max(last, i);
    }
    // Hair, garment and sleeve slots the character and the clash rules use.
    for (const char* s : {"bangs", "hair", "dress_body", "coat_body", "lsts_body", "ssts", "dress_armR_down",
                          "dress_armR_up", "dress_armL_up", "dress_armL_down", "lsts_armR_up", "lsts_armR_down",
                          "lsts_armL_up", "lsts_armL_down", "ssts_armR", "ssts_armL"})
        EXPECT_GE(body->FindSlotIndex(s), 0) << s;
    for (auto& [slot, row] : cat.clash) {
        EXPECT_GE(body->FindSlotIndex(slot), 0) << slot;
        if (row.equipped != "null") { EXPECT_GE(body->FindSlotIndex(row.equipped), 0) << row.equipped; }
        for (auto& u : row.unload) EXPECT_GE(body->FindSlotIndex(u), 0) << u;
    }
    // The clash rules the wardrobe relies on: coats over dresses and both kinds of top, hats over the fringe.
    auto unloads = [&](const std::string& equipped, const std::string& slot) {
        for (auto& [s, row] : cat.clash)
            if (row.equipped == equipped && std::count(row.unload.begin(), row.unload.end(), slot)) return true;
        return false;
    };
    EXPECT_TRUE(unloads("dress_body", "dress_armL_up"));
    EXPECT_TRUE(unloads("lsts_body", "lsts_armR_down"));
    EXPECT_TRUE(unloads("ssts", "ssts_armL"));
    EXPECT_TRUE(unloads("null", "bangs"));

    EXPECT_GE(body->FindBoneIndex("role"), 0);
    for (auto& [c, e] : cat.effects) EXPECT_GE(body->FindBoneIndex(e.bonePoint), 0) << "effect point of " << c;
    std::vector<std::string> names = {"Idle", "action1", "action2", "action3", "action4", "action5", "action6",
                                      "other/blink", "other/wings"};
    for (auto& m : cat.motionList) names.push_back(m.aminName);
    for (auto& [id, p] : cat.poses) names.push_back(p.poseName);
    for (auto& n : names) EXPECT_TRUE(body->FindAnimation(n)) << n;
    EXPECT_TRUE(world.Errors().empty());
}
