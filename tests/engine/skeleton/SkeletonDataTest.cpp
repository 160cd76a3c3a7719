// Reading the export format: the fixture doll and hat, a bundle, and malformed texts.
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;

namespace {

std::string Fixture(const std::string& rel) { return SkeletonFixture(rel); }

// Opens in binary so that no byte is changed: the PNGs go into the bundle as they are, and the
// JSON is compared with jsonText() in full. A file that cannot be opened gives an empty string
// rather than an error, so a wrong path shows up only in the checks that follow.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class SkeletonDataTest : public ::testing::Test {
protected:
    // The log is shared by the whole test program. Without this, an error left by an earlier test
    // would break the HasErrors() checks or satisfy a Contains() check by accident.
    void SetUp() override { Log::Clear(); }
};

}  // namespace

TEST_F(SkeletonDataTest, ReadsBonesSlotsSkinsAndAnimationsOfTheDoll) {
    auto data = SkeletonData::LoadFromFile(Fixture("doll/doll.json"));
    ASSERT_TRUE(data);
    EXPECT_FALSE(Log::HasErrors());
    EXPECT_EQ(data->name(), "doll");

    ASSERT_EQ(data->bones().size(), 6u);
    EXPECT_EQ(data->bones()[4].name, "arm");
    // Parents are held as indices into bones(), with -1 for a bone that has none, as on bone 0
    // below.
    EXPECT_EQ(data->bones()[4].parent, data->FindBoneIndex("torso"));
    EXPECT_FLOAT_EQ(data->bones()[4].rotation, -90);
    EXPECT_EQ(data->bones()[0].parent, -1);

    std::vector<std::string> slots;
    for (auto& s : data->slots()) slots.push_back(s.name);
    EXPECT_EQ(slots, (std::vector<std::string>{"torso", "arm", "head", "eyes", "hat"}));
    EXPECT_EQ(data->slots()[3].attachmentName, "eyes_open");
    // An empty name means that the slot shows nothing in the setup pose, as opposed to a name that
    // cannot be found, which is an error.
    EXPECT_EQ(data->slots()[4].attachmentName, "");

    ASSERT_TRUE(data->defaultSkin());
    auto eyes = data->defaultSkin()->GetAttachment(data->FindSlotIndex("eyes"), "eyes_closed");
    ASSERT_TRUE(eyes);
    // The cast is unchecked, so "eyes_closed" has to stay a region attachment in the fixture.
    auto& region = static_cast<const RegionAttachment&>(*eyes);
    ASSERT_TRUE(region.sprite);
    EXPECT_EQ(region.sprite->texture->width, 16);
    EXPECT_FLOAT_EQ(region.height, 6);
    // A skin is looked up by slot and name together: the name that was just found under "eyes"
    // gives null under "head".
    EXPECT_FALSE(data->defaultSkin()->GetAttachment(data->FindSlotIndex("head"), "eyes_closed"));

    const Animation* idle = data->FindAnimation("Idle");
    const Animation* wave = data->FindAnimation("wave");
    ASSERT_TRUE(idle && wave);
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    EXPECT_FLOAT_EQ(wave->duration, 0.5f);
    ASSERT_EQ(wave->events.size(), 1u);
    EXPECT_EQ(wave->events[0].event.name, "wave_peak");
    EXPECT_EQ(wave->events[0].event.intValue, 3);
    EXPECT_EQ(wave->events[0].event.stringValue, "hi");
    EXPECT_EQ(wave->scales[0].keys[0].curve, CurveType::Stepped);
    // The data keeps its source text byte for byte, not a re-serialised form.
    EXPECT_EQ(data->jsonText(), ReadFile(Fixture("doll/doll.json")));
}

TEST_F(SkeletonDataTest, SkinEntriesKeepDocumentOrder) {
    // "hat" comes before "torso" in the file, although the slot order is the other way round.
    auto hat = SkeletonData::LoadFromFile(Fixture("hat/hat.json"));
    ASSERT_TRUE(hat);
    auto& entries = hat->defaultSkin()->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "hat_red");
    EXPECT_EQ(entries[1].name, "shirt");
    EXPECT_EQ(hat->defaultSkin()->name(), "hat");
    // Its slots in the file's order too, which is what taking a garment off walks.
    std::vector<std::string> slots;
    // slotIndices() holds positions in hat->slots(), so they are turned into names here to compare
    // them with the order in the file.
    for (int i : hat->defaultSkin()->slotIndices()) slots.push_back(hat->slots()[std::size_t(i)].name);
    EXPECT_EQ(slots, (std::vector<std::string>{"hat", "torso"}));
}

// Slot "a" has index 0 and "b" index 1, but the skin lists "b" first, hence {1, 0}. The empty
// object under "b" matters: the slot must be recorded even though no attachment in it could bring
// it in.
TEST_F(SkeletonDataTest, ASkinNamesASlotOnceEvenWithNoAttachments) {
    auto data = SkeletonData::Parse(
        R"({"bones":[{"name":"root"}],"slots":[{"name":"a","bone":"root"},{"name":"b","bone":"root"}],)"
        R"("skins":[{"attachments":{"b":{},"a":{"x":{"type":"region","width":1,"height":1}}}}]})",
        "skin", [](const std::string&) { return nullptr; });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->defaultSkin()->slotIndices(), (std::vector<int>{1, 0}));
}

TEST_F(SkeletonDataTest, LoadsFromABundleWithItsSprites) {
    std::vector<BundleEntrySource> entries;
    // The entry's name is the one that LoadFromBundle is asked for below. The images likewise go
    // in under bare sprite names, without the folder or the extension.
    entries.push_back({"doll", BundleAssetKind::Text, "", Bytes(ReadFile(Fixture("doll/doll.json")))});
    // Keep this list in step with the sprites that the doll names: a missing sprite is logged as
    // an error, which would fail the HasErrors() check.
    for (const char* s : {"torso", "arm", "head", "eyes", "eyes_closed"})
        entries.push_back({s, BundleAssetKind::Image, "", Bytes(ReadFile(Fixture(std::string("doll/") + s + ".png")))});
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeBundle(entries, bytes, error)) << error;
    auto bundle = AssetBundle::LoadFromMemory(bytes, "doll bundle");

    auto data = SkeletonData::LoadFromBundle(*bundle, "doll");
    ASSERT_TRUE(data);
    EXPECT_FALSE(Log::HasErrors());
    auto head = data->defaultSkin()->GetAttachment(data->FindSlotIndex("head"), "head");
    // The attachment must refer to the same sprite that the bundle hands out for "head", not to a
    // second copy of it.
    EXPECT_EQ(static_cast<const RegionAttachment&>(*head).sprite, bundle->LoadAsset<Sprite>("head"));

    // An unknown name gives null data and an error that contains the name.
    EXPECT_FALSE(SkeletonData::LoadFromBundle(*bundle, "nothing"));
    EXPECT_TRUE(Log::Contains("nothing", LogLevel::Error));
}

TEST_F(SkeletonDataTest, MissingSpriteIsLoggedAndTheDataStillLoads) {
    // The attachment has no "type", and that alone must not stop it from loading.
    const char* text = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":[{"attachments":{"s":{"a":{"sprite":"gone","width":10,"height":10}}}}]})";
    auto data = SkeletonData::Parse(text, "lonely", [](const std::string&) { return nullptr; });
    ASSERT_TRUE(data);
    EXPECT_TRUE(Log::Contains("sprite \"gone\"", LogLevel::Error));
    Skeleton sk(data);
    // A missing sprite costs only the picture: the attachment stays in the skin, and the slot
    // still takes it up in the setup pose.
    ASSERT_TRUE(sk.FindSlot("s")->attachment());
}

TEST_F(SkeletonDataTest, AnAttachmentKeepsItsDataAlive) {
    // Declared outside the block so that it outlives the test's only handle on the hat data.
    // Garments are worn by skeletons of other data, so an attachment has to keep its own data
    // alive; otherwise the references returned by data() below would dangle.
    AttachmentPtr shirt;
    {
        auto hat = SkeletonData::LoadFromFile(Fixture("hat/hat.json"));
        shirt = hat->defaultSkin()->GetAttachment(hat->FindSlotIndex("torso"), "shirt");
    }
    ASSERT_TRUE(shirt);
    EXPECT_EQ(shirt->data().name(), "hat");
    EXPECT_EQ(shirt->data().slots().size(), 2u);
}

// One malformed document: `what` becomes the test's name, and `logged` is a part of the error that
// must appear. The texts are held as bare pointers, so they should be string literals, which live
// as long as the program.
struct BadText {
    const char* what;
    const char* json;
    const char* logged;
};

class MalformedExport : public ::testing::TestWithParam<BadText> {};

TEST_P(MalformedExport, GivesAClearErrorAndNoData) {
    // This suite does not derive from SkeletonDataTest, so it has to clear the log itself.
    Log::Clear();
    auto data = SkeletonData::Parse(GetParam().json, "bad", [](const std::string&) { return nullptr; });
    EXPECT_FALSE(data);
    EXPECT_TRUE(Log::Contains("Skeleton data \"bad\"", LogLevel::Error));
    // The streamed log text is evaluated only when the check fails, and shows what was reported
    // instead.
    EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Error)) << Log::Entries().back().text;
}

// Bare members without the outer braces, to be joined with neighbouring literals: "{" ROOT ","
// SLOT starts an object with both bones and one slot. They are macros because only literals are
// joined this way.
#define ROOT R"("bones":[{"name":"root"},{"name":"b","parent":"root"}])"
#define SLOT R"("slots":[{"name":"s","bone":"b"}])"
// Each text is meant to break one rule, so that the expected message can only come from that rule;
// cases that test the slots write their own list instead of SLOT. In "huge number", 1e300 is valid
// JSON and fits a double, but lies far beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedExport,
    ::testing::Values(
        BadText{"not json", "{\"bones\": [", "not valid JSON"},
        BadText{"empty", "", "not valid JSON"},
        BadText{"array root", "[1,2]", "must be a JSON object"},
        BadText{"no bones", "{}", "\"bones\" is missing"},
        BadText{"bones not array", R"({"bones":{}})", "\"bones\" must be an array"},
        BadText{"nameless bone", R"({"bones":[{"x":1}]})", "\"name\" is missing"},
        BadText{"later parent", R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})", "not an earlier bone"},
        BadText{"number as text", R"({"bones":[{"name":"a","x":"1"}]})", "\"x\" must be a number"},
        BadText{"duplicate slot", "{" ROOT R"(,"slots":[{"name":"s","bone":"b"},{"name":"s","bone":"b"}]})", "appears twice"},
        BadText{"slot on missing bone", "{" ROOT R"(,"slots":[{"name":"s","bone":"x"}]})", "bone \"x\" does not exist"},
        BadText{"bad colour", "{" ROOT R"(,"slots":[{"name":"s","bone":"b","color":"#FF00"}]})", "must be a colour"},
        BadText{"skin on missing slot", "{" ROOT "," SLOT R"(,"skins":[{"attachments":{"q":{}}}]})", "slot \"q\" does not exist"},
        BadText{"unknown attachment type", "{" ROOT "," SLOT R"(,"skins":[{"attachments":{"s":{"a":{"type":"mesh"}}}}]})", "unknown attachment type"},
        BadText{"setup attachment missing", "{" ROOT R"(,"slots":[{"name":"s","bone":"b","attachment":"z"}]})", "not in the default skin"},
        BadText{"animation on missing bone", "{" ROOT R"(,"animations":[{"name":"a","bones":[{"bone":"q","rotate":[]}]}]})", "bone \"q\" does not exist"},
        BadText{"keys out of order", "{" ROOT R"(,"animations":[{"name":"a","bones":[{"bone":"b","rotate":[{"time":1},{"time":0.5}]}]}]})", "ascending time"},
        BadText{"negative time", "{" ROOT R"(,"animations":[{"name":"a","events":[{"time":-1,"name":"e"}]}]})", "must not be negative"},
        BadText{"unknown curve", "{" ROOT R"(,"animations":[{"name":"a","bones":[{"bone":"b","rotate":[{"time":0,"curve":"bezier"}]}]}]})", "unknown curve"},
        BadText{"attachment key not in skin", "{" ROOT "," SLOT R"(,"animations":[{"name":"a","slots":[{"slot":"s","attachment":[{"time":0,"name":"x"}]}]}]})", "not in the default skin"},
        BadText{"duplicate animation", "{" ROOT R"(,"animations":[{"name":"a"},{"name":"a"}]})", "appears twice"},
        BadText{"fractional int", "{" ROOT R"(,"animations":[{"name":"a","events":[{"time":0,"name":"e","int":1.5}]}]})", "whole number"},
        BadText{"huge number", R"({"bones":[{"name":"a","x":1e300}]})", "out of range"}),
    [](const auto& info) {
        std::string n = info.param.what;
        // GoogleTest allows only letters, digits and underscores here, so "not json" becomes
        // "not_json". The results must also be unique, so two cases may not differ in punctuation
        // alone. The cast is needed because isalnum is undefined for negative char values.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(ParseHexColor, AcceptsSixAndEightDigitsOnly) {
    Color c;
    ASSERT_TRUE(ParseHexColor("FF000080", c));
    // The last pair is alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_EQ(c, Color(1, 0, 0, 128 / 255.0f));
    ASSERT_TRUE(ParseHexColor("00ff00", c));
    // Lower case is accepted too. As c still holds the alpha of the previous parse, this also
    // shows that six digits set alpha to 1 rather than leave it alone.
    EXPECT_EQ(c, Color(0, 1, 0, 1));
    // In turn: empty, too short, a leading hash, letters that are not hex, seven digits and ten
    // digits.
    for (const char* bad : {"", "FFF", "#FFFFFF", "GG0000", "FF00000", "FF0000FF00"}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}
