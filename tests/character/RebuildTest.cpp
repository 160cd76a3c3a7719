// Saved roles rebuilt into live characters by the game's LocalDataManager, with the shipped body and
// garments, and a picture of a saved role rebuilt from its file.
#include <gtest/gtest.h>
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>

#include "CharacterWorld.h"
#include "engine/core/Log.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectUtility.h"
#include "framework/storage/LocalDataManager.h"
#include "state/records/LocalDataManager.h"

using chartest::CharacterWorld;

namespace {
namespace fs = std::filesystem;

// Two managers share a name here: Zelt::LocalDataManager writes records to files, while the
// unqualified LocalDataManager fetches saved roles and builds characters from records.
class RebuildTest : public CharacterWorld {
protected:
    RebuildTest() {
        Zelt::LocalDataManager::ClearRecordClassesForTests();
        fs::create_directories(world.dataDir() + "/BodySave");
    }
    // A derived destructor runs before the base's members are destroyed, so the manager is reset
    // while the world and its stage still exist, and its state does not reach the next test.
    ~RebuildTest() override { SingleTon<LocalDataManager>::Reset(); }
    static engine::Color Hex(const char* text) {
        engine::Color c;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value; a bad text fails the test and c is returned anyway.
        EXPECT_TRUE(engine::ParseHexColor(text, c));
        return c;
    }
};

TEST_F(RebuildTest, ARoleRecordWearsItsGarmentsButNotItsBodyItemThenItsColours) {
    LocalRoleData data;
    data.RoleDataIDList({101001, 111003, 102003});  // a body item (a skin colour), a dress, a front hair
    data.BodyColor = "8D5524";
    data.HairColor = "1E90FFFF";
    auto role = LocalDataManager::Instance().CreateRoleInstance(data, stage);
    ASSERT_TRUE(role && role->_SkeletonGraphic);
    EXPECT_EQ(role->_SkeletonGraphic->gameObject()->parent(), stage);
    // SaveData holds the worn ids, so 101001 is absent although the record lists it. The map sorts
    // its keys, so the order in the record does not matter.
    EXPECT_EQ(role->SaveData, (std::map<int, bool>{{102003, true}, {111003, true}}));
    // Wearing an item requests the skeleton in its thumb bundle, so no request at all shows that
    // the body item was skipped, not worn and then removed.
    EXPECT_EQ(loader->skeletonRequests.count("thumb/101001"), 0u) << "the body item was worn";
    EXPECT_TRUE(Holds(*role, "dress_body"));
    // ItemAttachment looks up bangs_102003 in the item's own skin, so the slot must hold that very
    // attachment and not just any front hair.
    EXPECT_EQ(SlotOf(*role, "bangs")->attachment(), ItemAttachment("102003", "bangs"));
    EXPECT_EQ(role->BodyColorID(), "8D5524");
    EXPECT_EQ(role->HairColorID(), "1E90FFFF");
    for (engine::Slot* s : role->BodySlots()) EXPECT_EQ(s->color, Hex("8D5524")) << s->name();
    EXPECT_EQ(SlotOf(*role, "bangs")->color, Hex("1E90FFFF"));
    EXPECT_EQ(SlotOf(*role, "hair")->color, Hex("1E90FFFF"));
    world.Step(2);
    EXPECT_FALSE(role->_SkeletonGraphic->animationState()->GetCurrent(0)) << "a rebuilt role does not idle";
}

// A record saved without colours rebuilds quietly: a missing colour is no colour, not one that fails to parse.
TEST_F(RebuildTest, ARoleRecordWithoutColoursLogsNothing) {
    LocalRoleData data;
    data.RoleDataIDList({102003});
    // Both lists are filled because CreateRoleInstance gets its garments through RoleDataIDList
    // and CreateSlideRoleInsance through DressIDList.
    data.DressIDList = {102003};
    // Cleared once the fixture is set up, so that only messages from the rebuilds count.
    engine::Log::Clear();
    auto role = LocalDataManager::Instance().CreateRoleInstance(data, stage);
    auto studio = LocalDataManager::Instance().CreateSlideRoleInsance(data, stage);
    world.Step(2);
    ASSERT_TRUE(role && studio);
    auto plain = Role();
    for (auto* r : {role.get(), studio.get()}) {
        EXPECT_EQ(r->BodyColorID(), "");
        EXPECT_EQ(r->HairColorID(), "");
        EXPECT_EQ(SlotOf(*r, "bangs")->color, SlotOf(*plain, "bangs")->color) << "the setup colour stays";
    }
    EXPECT_FALSE(world.LogHas("", engine::LogLevel::Warning)) << (world.log().empty() ? "" : world.log().back().text);
}

TEST_F(RebuildTest, AStudioRolePlaysItsPoseOnceAndWearsItsFace) {
    LocalRoleData data;
    data.DressIDList = {102003, 109002};
    data.PoseID = 530002;
    data.FaceID = 520001;
    data.BodyColor = "FFDCC2";
    data.HairColor = "7A4A2E";
    auto role = LocalDataManager::Instance().CreateSlideRoleInsance(data, stage);
    ASSERT_TRUE(role && role->_SkeletonGraphic);
    // No frame has run yet, so the pose must already be on track 0 when the role is returned.
    auto entry = role->_SkeletonGraphic->animationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "pose2");
    EXPECT_FALSE(entry->loop);
    // The face is worn as an item and so joins SaveData, while pose 530002 is only played and
    // leaves no entry.
    EXPECT_EQ(role->SaveData, (std::map<int, bool>{{102003, true}, {109002, true}, {520001, true}}));
    EXPECT_EQ(SlotOf(*role, "eyes")->attachment(), ItemAttachment("520001", "eyes"));
    EXPECT_EQ(SlotOf(*role, "mouth")->attachment(), ItemAttachment("520001", "mouth"));

    // No pose and no face: the default pose and face stay.
    LocalRoleData plain;
    plain.DressIDList = {109002};
    auto still = LocalDataManager::Instance().CreateSlideRoleInsance(plain, stage);
    EXPECT_FALSE(still->_SkeletonGraphic->animationState()->GetCurrent(0));
    EXPECT_FALSE(Holds(*still, "eyes"));

    // A pose id without a pose row is an error, not a crash.
    plain.PoseID = 539999;
    auto odd = LocalDataManager::Instance().CreateSlideRoleInsance(plain, stage);
    EXPECT_TRUE(world.LogHas("539999", engine::LogLevel::Error));
    EXPECT_FALSE(odd->_SkeletonGraphic->animationState()->GetCurrent(0));
    world.Step(2);
}

// The record goes out to disk and back: it is saved, fetched again by SaveID 4, and only the
// fetched copy is built, so a garment or colour lost on the way would change the picture.
TEST_F(RebuildTest, ASavedRoleRebuiltFromItsFileLooksLikeTheGoldenPicture) {
    LocalRoleData saved;
    saved.SaveID = 4;
    saved.NickName = "小红";
    saved.RoleDataIDList({101003, 102006, 103004, 104002, 105003, 106002, 109004, 110002, 112005, 114003, 108003});
    saved.BodyColor = "C68642";
    saved.HairColor = "E4572EFF";
    saved.isSettedHairColor = true;
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(saved, "BodySave/BodySave"));

    auto data = LocalDataManager::Instance().GetRoleByData(4);
    ASSERT_TRUE(data);
    auto role = LocalDataManager::Instance().CreateRoleInstance(*data, stage);
    ASSERT_TRUE(role && role->_SkeletonGraphic);
    role->_SkeletonGraphic->transform()->SetAnchoredPosition({0, -300});
    world.Step(2);  // the clash rules: the hat hides the front hair
    EXPECT_FALSE(Holds(*role, "bangs"));

    const int w = 240, h = 360;
    auto target = engine::Texture::Create(w, h, "rebuilt role");
    engine::SoftwarePainter painter(*target);
    engine::Rect bounds = engine::RectTransformUtility::WorldBounds(role->_SkeletonGraphic->transform());
    // The role's setup bounds with a margin, at the picture's aspect.
    engine::Rect view;
    // With bounds 460 high, the view is 600 high and 600 * 240 / 360 = 400 wide. Multiplying first
    // matters, since w / h on its own is integer division and gives 0. Of the extra 140 units, 60
    // lie before bounds.y and 80 past the opposite edge.
    view.height = bounds.height + 140;
    view.width = view.height * w / h;
    view.x = bounds.center().x - view.width / 2;
    view.y = bounds.y - 60;
    painter.SetWorldToPixel(engine::SoftwarePainter::MapRectToTarget(view, w, h));
    painter.Begin(engine::Color(0.93f, 0.96f, 1, 1));
    role->_SkeletonGraphic->Draw(painter);
    // The painter's target holds colours multiplied by their alpha, while a PNG stores them
    // unmultiplied, so the copy is converted before the comparison.
    auto picture = engine::UnpremultipliedCopy(*target);

    engine::testing::ExpectMatchesGolden(*picture, fs::path(DRESSUP_FIXTURES) / "character" / "rebuilt_role.png",
                                         "character_rebuilt_role.png");
}

}  // namespace
