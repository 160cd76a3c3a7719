// The skeletal character with the shipped body and garments, driven through the frame loop: wearing, the
// clash rules one frame later, the sleeves a coat hides and brings back, colours, clearing, and the ids that
// cannot be worn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "CharacterWorld.h"
#include "engine/core/Log.h"
#include "engine/skeleton/BoneFollower.h"

using chartest::CharacterWorld;

namespace {

const char* const kCoat = "112001";         // coat_armR_up, coat_armR_down, coat_body, coat_armL_up, coat_armL_down
const char* const kLongDress = "111007";    // dress_body and all four dress sleeves
const char* const kShortDress = "111002";   // dress_body and the two upper dress sleeves
const char* const kLongTop = "109004";      // lsts_body and its four sleeves
const char* const kShortTop = "109001";     // ssts and its two sleeves
const char* const kFrontHair = "102001";    // bangs
const char* const kHat = "108001";          // hat
const char* const kFace = "520001";         // eyes, brows, mouth

std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

std::vector<engine::Color> Colours(SpineItem& role) {
    std::vector<engine::Color> out;
    for (auto& s : role._Skeleton->slots()) out.push_back(s->color);
    return out;
}

bool IsBodySlot(const std::string& name) {
    const auto& names = SpineItem::BodySlotNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST_F(CharacterWorld, BuildsTheBodyUnderItsParentAndLoopsIdleOnlyWhenAsked) {
    auto idle = Role(true);
    auto still = Role(false);
    ASSERT_TRUE(idle->_SkeletonGraphic && still->_SkeletonGraphic);
    EXPECT_EQ(idle->_SkeletonGraphic->gameObject()->parent(), stage);
    EXPECT_EQ(idle->_Skeleton.get(), idle->_SkeletonGraphic->skeleton());
    EXPECT_TRUE(idle->_SkeletonGraphic->allowMultipleCanvasRenderers);
    world.Step(3);
    auto entry = idle->_SkeletonGraphic->animationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "Idle");
    EXPECT_TRUE(entry->loop);
    EXPECT_FALSE(still->_SkeletonGraphic->animationState()->GetCurrent(0));
    EXPECT_FALSE(idle->_boneFollowerGraphic);

    // The follower variant: "Spawn" under the graphic, on the bone "role".
    auto dressing = std::make_shared<SpineItem>("10001", stage, true, true);
    ASSERT_TRUE(dressing->_boneFollowerGraphic);
    engine::GameObject* spawn = dressing->_boneFollowerGraphic->gameObject();
    EXPECT_EQ(spawn->name(), "Spawn");
    EXPECT_EQ(spawn->parent(), dressing->_SkeletonGraphic->gameObject());
    world.Step(2);
    ASSERT_TRUE(dressing->_boneFollowerGraphic->valid());
    EXPECT_EQ(dressing->_boneFollowerGraphic->bone()->name(), "role");
}

TEST_F(CharacterWorld, AGroupWithoutSkeletonDataShowsNothingAndEveryOperationIsHarmless) {
    SpineItem role("no-such-group", stage, true, true);
    EXPECT_TRUE(world.LogHas("no-such-group", engine::LogLevel::Error));
    EXPECT_FALSE(role._SkeletonGraphic);
    EXPECT_FALSE(role._Skeleton);
    EXPECT_TRUE(stage->children().empty());
    role.WearOn(kCoat);
    role.BodyColorID("FF0000");
    role.HairColorID("00FF00");
    role.ClearAllSlot();
    role.TakeOff(kCoat);
    world.Step(2);
    EXPECT_TRUE(role.BodySlots().empty());
}

// A garment whose sleeves a coat covers; the coat worn once or twice (in one frame, or a frame apart).
struct SleeveCase {
    const char* garment;
    std::vector<std::string> sleeves;
    int coatWears;
    bool frameBetweenWears;
};

void PrintTo(const SleeveCase& c, std::ostream* os) {
    *os << c.garment << " under the coat worn " << c.coatWears << (c.frameBetweenWears ? " times, a frame apart" : " times");
}

class SleeveTest : public CharacterWorld, public ::testing::WithParamInterface<SleeveCase> {};

TEST_P(SleeveTest, CoatHidesTheSleevesOneFrameLaterAndTakingItOffBringsThemBack) {
    const SleeveCase& c = GetParam();
    auto role = Role(true);
    role->WearOn(c.garment);
    world.Step();
    std::map<std::string, engine::AttachmentPtr> worn;
    for (auto& s : c.sleeves) {
        worn[s] = ItemAttachment(c.garment, s);
        ASSERT_TRUE(worn[s]) << s;
        ASSERT_EQ(SlotOf(*role, s.c_str())->attachment(), worn[s]) << s;
    }

    for (int k = 0; k < c.coatWears; ++k) {
        role->WearOn(kCoat);
        if (k == 0) {
            for (auto& s : c.sleeves) EXPECT_TRUE(Holds(*role, s.c_str())) << s << " is hidden before the next frame";
        }
        if (c.frameBetweenWears) world.Step();
    }
    world.Step();
    for (auto& s : c.sleeves) {
        EXPECT_FALSE(Holds(*role, s.c_str())) << s << " still shows under the coat";
        EXPECT_EQ(role->hiddenAttachments[s], worn[s]) << s << " is not remembered";
    }
    EXPECT_TRUE(Holds(*role, "coat_body"));

    role->TakeOff(kCoat);
    for (auto& s : c.sleeves) EXPECT_EQ(SlotOf(*role, s.c_str())->attachment(), worn[s]) << s << " did not come back";
    for (const char* s : {"coat_body", "coat_armR_up", "coat_armL_down"}) EXPECT_FALSE(Holds(*role, s)) << s;
    EXPECT_EQ(role->SaveData.count(std::stoi(kCoat)), 0u);
    EXPECT_EQ(role->SaveData.count(std::stoi(c.garment)), 1u);
    world.Step(2);  // nothing left to run brings the coat back or hides the sleeves again
    for (auto& s : c.sleeves) EXPECT_EQ(SlotOf(*role, s.c_str())->attachment(), worn[s]) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Garments, SleeveTest,
    ::testing::Values(
        SleeveCase{kLongDress, Names({"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"}), 1, false},
        SleeveCase{kLongDress, Names({"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"}), 2, false},
        SleeveCase{kLongDress, Names({"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"}), 2, true},
        SleeveCase{kLongTop, Names({"lsts_armR_up", "lsts_armR_down", "lsts_armL_up", "lsts_armL_down"}), 1, false},
        SleeveCase{kLongTop, Names({"lsts_armR_up", "lsts_armR_down", "lsts_armL_up", "lsts_armL_down"}), 2, false},
        SleeveCase{kShortTop, Names({"ssts_armR", "ssts_armL"}), 1, false},
        SleeveCase{kShortTop, Names({"ssts_armR", "ssts_armL"}), 2, false}));

TEST_F(CharacterWorld, TakingOffTheCoatNeverBringsBackTheSleevesOfADressNoLongerWorn) {
    auto role = Role();
    role->WearOn(kLongDress);
    role->WearOn(kCoat);
    world.Step();
    role->TakeOff(kCoat);
    role->TakeOff(kLongDress);
    // A dress with upper sleeves only, under the coat again.
    role->WearOn(kShortDress);
    role->WearOn(kCoat);
    world.Step();
    role->TakeOff(kCoat);
    EXPECT_EQ(SlotOf(*role, "dress_armR_up")->attachment(), ItemAttachment(kShortDress, "dress_armR_up"));
    EXPECT_EQ(SlotOf(*role, "dress_armL_up")->attachment(), ItemAttachment(kShortDress, "dress_armL_up"));
    EXPECT_FALSE(Holds(*role, "dress_armR_down"));
    EXPECT_FALSE(Holds(*role, "dress_armL_down"));
}

TEST_F(CharacterWorld, ACoatTakenOffInTheFrameItWasWornHidesNothing) {
    auto role = Role();
    role->WearOn(kLongDress);
    world.Step();
    role->WearOn(kCoat);
    role->TakeOff(kCoat);
    world.Step(2);
    for (const char* s : {"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"})
        EXPECT_EQ(SlotOf(*role, s)->attachment(), ItemAttachment(kLongDress, s)) << s;
}

TEST_F(CharacterWorld, AClashRowAppliesWhenItsEquippedSlotIsFilledAsTheRoutineRuns) {
    auto role = Role();
    // "hat" hides "bangs" whatever is worn ("null").
    role->WearOn(kFrontHair);
    role->WearOn(kHat);
    world.Step();
    EXPECT_FALSE(Holds(*role, "bangs"));
    EXPECT_EQ(role->hiddenAttachments["bangs"], ItemAttachment(kFrontHair, "bangs"));

    // A coat over no dress hides nothing...
    auto bare = Role();
    bare->WearOn(kCoat);
    world.Step();
    EXPECT_TRUE(bare->hiddenAttachments.empty());

    // ...but a dress put on in the same frame, before the routine runs, is covered.
    auto late = Role();
    late->WearOn(kCoat);
    late->WearOn(kLongDress);
    EXPECT_TRUE(Holds(*late, "dress_armR_down"));
    world.Step();
    EXPECT_FALSE(Holds(*late, "dress_armR_down"));
    EXPECT_FALSE(Holds(*late, "dress_armL_up"));
}

TEST_F(CharacterWorld, WearingRecordsAnIdOnceAndTakingOffEmptiesTheSkinsSlotsWhoeverFilledThem) {
    auto role = Role();
    role->WearOn(kFrontHair);
    role->WearOn(kFrontHair);
    EXPECT_EQ(role->SaveData, (std::map<int, bool>{{102001, true}}));
    EXPECT_EQ(SlotOf(*role, "bangs")->attachment(), ItemAttachment(kFrontHair, "bangs"));

    // Taking off a top that is not worn empties the slots its skin names, which another top filled.
    role->WearOn("109002");
    role->TakeOff(kShortTop);
    for (const char* s : {"ssts", "ssts_armR", "ssts_armL"}) EXPECT_FALSE(Holds(*role, s)) << s;
    EXPECT_EQ(role->SaveData, (std::map<int, bool>{{102001, true}, {109002, true}}));

    // An attachment list pair whose attachment the item's skin lacks empties that slot.
    MakerCommonData::Instance().SpineJsonDataDict["102002"].attachList[0].attachname = "no_such_attachment";
    role->WearOn("102002");
    EXPECT_FALSE(Holds(*role, "bangs"));
    EXPECT_EQ(role->SaveData.count(102002), 1u);
}

TEST_F(CharacterWorld, AnIdWithoutSkeletonDataOrAttachmentListIsWornByNothingAndAskedForOnce) {
    MakerCommonData::Instance().SpineJsonDataDict.erase(kHat);
    auto role = Role();
    role->WearOn(kFrontHair);
    world.Step();
    auto before = role->SaveData;
    std::vector<engine::AttachmentPtr> shown;
    for (auto& s : role->_Skeleton->slots()) shown.push_back(s->attachment());

    for (const char* id : {"999999", kHat}) {
        SCOPED_TRACE(id);
        role->WearOn(id);
        role->WearOn(id);
        role->TakeOff("999999");
        world.Step(2);
        EXPECT_EQ(role->SaveData, before);
        EXPECT_TRUE(role->hiddenAttachments.empty());
        std::vector<engine::AttachmentPtr> now;
        for (auto& s : role->_Skeleton->slots()) now.push_back(s->attachment());
        EXPECT_TRUE(now == shown);
    }
    EXPECT_EQ(loader->skeletonRequests["thumb/999999"], 1);
    EXPECT_EQ(SpineManager::Instance().skeletonDict.count("999999"), 1u);
    EXPECT_FALSE(SpineManager::Instance().skeletonDict.at("999999"));
    EXPECT_FALSE(world.LogHas("spine not find:"));

    // With the debug flag every wear of it says so, at error level, and still asks nothing more.
    launcher->isDebug = true;
    role->WearOn("999999");
    role->WearOn(kHat);
    EXPECT_EQ(engine::Log::Count("spine not find:999999", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::Count("spine not find:", engine::LogLevel::Error), 1u);
    EXPECT_EQ(loader->skeletonRequests["thumb/999999"], 1);
}

TEST_F(CharacterWorld, BodyColourTintsTheSkinSlotsOnlyAndHairColourTheHairSlotsOnly) {
    auto role = Role();
    role->WearOn(kFrontHair);
    auto before = Colours(*role);
    role->BodyColorID("FF000080");
    EXPECT_EQ(role->BodyColorID(), "FF000080");
    const engine::Color body(1, 0, 0, 128 / 255.0f);
    EXPECT_EQ(role->parsedColor, body);
    ASSERT_EQ(role->BodySlots().size(), 21u);
    const auto& slots = role->_Skeleton->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string& name = slots[i]->name();
        EXPECT_EQ(slots[i]->color, IsBodySlot(name) ? body : before[i]) << name;
    }

    auto tinted = Colours(*role);
    role->HairColorID("00FF00");
    EXPECT_EQ(role->HairColorID(), "00FF00");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string& name = slots[i]->name();
        bool hair = name == "bangs" || name == "hair";
        EXPECT_EQ(slots[i]->color, hair ? engine::Color(0, 1, 0, 1) : tinted[i]) << name;
    }
    EXPECT_FALSE(role->isSettedHairColor);
}

TEST_F(CharacterWorld, AColourTextThatDoesNotParseKeepsTheColours) {
    auto role = Role();
    role->BodyColorID("336699");
    role->HairColorID("336699");
    auto before = Colours(*role);
    for (const char* text : {"", "12345", "GG0000", "#FF0000", "FF0000 "}) {
        SCOPED_TRACE(text);
        engine::Log::Clear();
        role->BodyColorID(text);
        role->HairColorID(text);
        EXPECT_TRUE(Colours(*role) == before);
        EXPECT_EQ(role->parsedColor, engine::Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
        EXPECT_EQ(role->BodyColorID(), text);
        // The empty text is no colour at all, not a colour that fails to parse.
        EXPECT_EQ(world.LogHas("does not parse", engine::LogLevel::Warning), *text != '\0');
    }
    // The short forms of an HTML colour parse too.
    role->BodyColorID("F008");
    EXPECT_EQ(SlotOf(*role, "head")->color, engine::Color(1, 0, 0, 0x88 / 255.0f));
}

TEST_F(CharacterWorld, ClearAllSlotEmptiesEverythingButTheBodyAndKeepsWhatIsWorn) {
    auto role = Role();
    for (const char* id : {kFrontHair, kLongDress, kFace, kHat}) role->WearOn(id);
    role->BodyColorID("8D5524");
    world.Step();
    auto worn = role->SaveData;
    auto hidden = role->hiddenAttachments;
    engine::Color skin = SlotOf(*role, "head")->color;
    role->ClearAllSlot();
    for (auto& s : role->_Skeleton->slots()) {
        if (IsBodySlot(s->name())) {
            EXPECT_EQ(s->color, skin) << s->name();
            bool handShape = s->name().rfind("handshape", 0) == 0;  // empty in the setup pose
            EXPECT_TRUE(handShape || s->attachment()) << s->name() << " lost its skin";
        } else {
            EXPECT_FALSE(s->attachment()) << s->name() << " was not emptied";
        }
    }
    EXPECT_EQ(role->SaveData, worn);
    EXPECT_EQ(role->hiddenAttachments, hidden);
}

TEST_F(CharacterWorld, AClashRoutineWhoseCharacterIsGoneDoesNothing) {
    // Dropped by its holder while its graphic still shows: the routine keeps it and still applies.
    auto kept = Role();
    kept->WearOn(kLongDress);
    kept->WearOn(kCoat);
    engine::Ref<engine::SkeletonGraphic> keptGraphic = kept->_SkeletonGraphic;
    kept.reset();

    // Not held by a shared_ptr and gone before the next frame: nothing is touched.
    auto plain = std::make_unique<SpineItem>("10001", stage, false);
    plain->WearOn(kLongDress);
    plain->WearOn(kCoat);
    engine::Ref<engine::SkeletonGraphic> plainGraphic = plain->_SkeletonGraphic;
    plain.reset();

    // Its graphic destroyed with its parent before the next frame.
    auto* other = engine::GameObject::Create("Other", world.Find("CanvasRoot/Canvas"));
    auto orphan = std::make_shared<SpineItem>("10001", other, false);
    orphan->WearOn(kLongDress);
    orphan->WearOn(kCoat);
    engine::DestroyImmediate(other);

    world.Step(2);
    ASSERT_TRUE(keptGraphic && plainGraphic);
    EXPECT_FALSE(keptGraphic->skeleton()->FindSlot("dress_armR_down")->attachment());
    EXPECT_TRUE(plainGraphic->skeleton()->FindSlot("dress_armR_down")->attachment());
    EXPECT_FALSE(orphan->_SkeletonGraphic);
    EXPECT_TRUE(orphan->hiddenAttachments.empty());
    orphan->TakeOff(kCoat);  // harmless on a character whose graphic is gone
}
