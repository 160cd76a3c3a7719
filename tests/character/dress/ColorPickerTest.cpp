// The colour editor and the hair swatch strip inside the dressing panel, through the frame loop; the colour
// maths they share; a word sticker coloured by the editor and kept through a scene's save and rebuild.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HtmlColor.h"
#include "character/DressData.h"
#include "character/dress/ColorItem.h"
#include "character/dress/CustomColorPanel.h"
#include "character/dress/MoreColorPanel.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "state/records/LocalDataManager.h"
#include "tests/character/dress/DressWorld.h"

using namespace dresstest;

namespace {

// Every widget is looked up by its path below the dressing panel. The helpers use what Find
// returns at once, so they work only while that panel is open, and a renamed node crashes the test
// instead of failing an expectation.
const std::string kEditor = kPanel + "/ColorEditor";
const std::string kStrip = kPanel + "/UI/List/MoreColorPanel";

// Drives the colour editor and the strip with real taps, then reads the outcome from three places:
// the widgets, the role being dressed and the event counters. Each test boots the game and opens
// the panel before it touches Editor() or Strip(), because both are reached through instances that
// the open panel provides. The editor holds its colour on a preview until Yes, while the strip
// writes to the role at once, so many checks compare the role before and after a step.
class ColorPickers : public DressWorld {
protected:
    // gtest builds a new fixture for each test, so both start at zero; they move only after
    // Listen().
    int dressChanges = 0, roomChanges = 0;

    // Where a test calls this decides what is counted: before the panel opens, the opening's own
    // broadcasts would show up too; after it, only the later steps do.
    void Listen() {
        Zelt::EventCenter::AddListener(EventType::OnDressChange, Zelt::Action<>::Keyed(this, "count", [this] { ++dressChanges; }));
        Zelt::EventCenter::AddListener(EventType::OnRoomChange, Zelt::Action<>::Keyed(this, "count", [this] { ++roomChanges; }));
    }
    // Dereferences without a check, so the panel must already be open.
    CustomColorPanel& Editor() { return *CustomColorPanel::_instance.get(); }
    MoreColorPanel& Strip() { return *MoreColorPanel::_instance.get(); }
    engine::Slider* SliderAt(const char* name) { return world.Find(kEditor + "/BG/" + name)->GetComponent<engine::Slider>(); }
    // The label is not the slider's raw value: a slider at 0 reads "1" and one at 1 reads "100".
    std::string Label(const char* name) {
        return world.Find(kEditor + "/BG/" + name + "/Value")->GetComponent<engine::Text>()->text();
    }
    // Taps a slider's track at its left (0) or right (1) end.
    void TapSliderEnd(const char* name, bool right) {
        // Corners 0 and 1 share the left edge, so their mean y is the middle of the track, and
        // corner 2 gives the right edge. The tap lands one unit inside, so that it still hits the
        // track.
        auto corners = world.Find(kEditor + "/BG/" + name + "/Background")->transform()->GetWorldCorners();
        float y = (corners[0].y + corners[1].y) / 2;
        world.TapAt({right ? corners[2].x - 1 : corners[0].x + 1, y});
    }
    // Reads the colour really drawn, alpha included, so a swatch can be compared directly with the
    // eight digits stored on the role.
    static std::string SwatchText(engine::GameObject* swatch) {
        return ToRgba8(swatch->Find("color")->GetComponent<engine::Image>()->color());
    }
    static bool Marked(engine::GameObject* swatch) { return swatch->Find("selected")->activeSelf(); }
    // Counts the marks on all swatches, which catches an old mark left on beside the new one;
    // selectedSwatch alone would not show that.
    int MarkedCount() {
        int n = 0;
        for (auto& s : Strip().swatches()) n += Marked(s.get());
        return n;
    }
};

}  // namespace

TEST(ColorMath, ConvertsAndFormatsAtTheEdges) {
    struct Case {
        engine::Color in;
        const char* rgba8;
        const char* rgb6;
        float h, s, v;
    };
    // A channel becomes its value times 255, rounded: 0.5 gives 127.5, then 128, which is 80 in
    // hex. In the fifth row the trace of blue makes the hue about -1e-6 / 6, and adding a full
    // turn gives 0.9999998.
    const Case cases[] = {
        {{0, 0, 0, 0}, "00000000", "000000", 0, 0, 0},
        {{1, 1, 1, 1}, "FFFFFFFF", "FFFFFF", 0, 0, 1},
        {{1, 0, 0, 1}, "FF0000FF", "FF0000", 0, 1, 1},
        {{0, 0, 1, 0.5f}, "0000FF80", "0000FF", 2.0f / 3, 1, 1},  // 127.5 rounds up
        {{1, 0, 1e-6f, 1}, "FF0000FF", "FF0000", 0.9999998f, 1, 1},  // just below red wraps to the top
        {{1.5f, -0.2f, 0.5f, 2}, "FF0080FF", "FF0080", -1, -1, -1},  // out of range: clamped, never wrapped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToRgba8(c.in), c.rgba8);
        EXPECT_EQ(ToRgb6(c.in), c.rgb6);
        // A negative hue marks a row that checks only the text forms; its channels lie outside 0
        // to 1.
        if (c.h < 0) continue;
        Hsv hsv = RgbToHsv(c.in);
        EXPECT_NEAR(hsv.h, c.h, 1e-6) << c.rgba8;
        EXPECT_NEAR(hsv.s, c.s, 1e-6) << c.rgba8;
        EXPECT_NEAR(hsv.v, c.v, 1e-6) << c.rgba8;
        engine::Color back = HsvToRgb(hsv.h, hsv.s, hsv.v);
        // Only six digits are compared, because the input's alpha does not pass through HSV: the
        // half-transparent blue comes back opaque.
        EXPECT_EQ(ToRgb6(back), c.rgb6) << "round trip";
        EXPECT_EQ(back.a, 1) << "HSV to RGB always gives alpha 1";
    }
    // A hue of 1 is red again; 0.9999999 stays on the top of the wheel.
    EXPECT_EQ(HsvToRgb(1, 1, 1), HsvToRgb(0, 1, 1));
    // The hue slider's right end depends on this: a hue just under 1 must not read back as 0.
    EXPECT_GT(RgbToHsv(HsvToRgb(0.9999999f, 1, 1)).h, 0.99f);
    // Every text form the game stores reads back.
    engine::Color c;
    // Each parse overwrites c, so the check after the loop sees only the last text, "ff00aaCC";
    // the other three are tested just for being accepted.
    for (const char* text : {"F0A", "F0AC", "FF00AA", "ff00aaCC"}) EXPECT_TRUE(ParseHtmlColor(text, c)) << text;
    EXPECT_EQ(ToRgb6(c), "FF00AA");
    EXPECT_FALSE(ParseHtmlColor("GG0000", c));
}

TEST_F(ColorPickers, SlidersEndsGiveLabelsOneAndHundredAndTheRightEndOfHueIsNotRed) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    ASSERT_TRUE(CustomColorPanel::_instance);
    EXPECT_FALSE(Editor().shown());
    Panel()->OnClickColor();  // what the colour button does; the front-hair tab is open: the hair editor
    world.Step();
    ASSERT_TRUE(Editor().shown());
    EXPECT_EQ(Editor().mode, ColorType::Hair);
    // The role preview and ColorTransform exclude each other: the hair editor shows the first, the
    // word editor the second.
    EXPECT_TRUE(world.Find(kEditor + "/BG/Role")->activeSelf());
    EXPECT_FALSE(world.Find(kEditor + "/BG/ColorTransform")->activeSelf());

    TapSliderEnd("ColorG", true);
    TapSliderEnd("ColorB", true);
    EXPECT_EQ(Label("ColorG"), "100");
    EXPECT_EQ(Label("ColorB"), "100");
    // ColorR sets the hue, whatever its name says. At its left end the value is 0 but the label
    // starts at 1.
    TapSliderEnd("ColorR", false);
    EXPECT_EQ(SliderAt("ColorR")->value(), 0) << "the slider keeps its own value";
    EXPECT_EQ(Label("ColorR"), "1");
    TapSliderEnd("ColorR", true);
    EXPECT_EQ(SliderAt("ColorR")->value(), 1);
    EXPECT_EQ(Label("ColorR"), "100");
    EXPECT_GT(Editor().hue, 0.99f) << "hue 0.9999999, not 1 (which is red, hue 0)";
    // The preview role follows the working colour as the sliders move, in the eight-digit form.
    EXPECT_EQ(Editor().previewRole->HairColorID(), ToRgba8(Editor().workingColor));
    EXPECT_EQ(Role().HairColorID().empty(), false);
    // Read after the slider taps, so the comparison below is about the No button alone.
    std::string before = Role().HairColorID();
    world.Tap(kEditor + "/BG/NoButton");
    EXPECT_FALSE(Editor().shown());
    EXPECT_EQ(Role().HairColorID(), before) << "No changes nothing outside the editor";
}

TEST_F(ColorPickers, HairEditorOpenedWithHalfAlphaWritesOpaqueAndMarksTheColourAsChosen) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    Listen();
    // 0.2, 0.4 and 0.6 become 51, 102 and 153, or 33, 66 and 99 in hex, and the alpha of 0.5
    // becomes 80. Yes keeps the three colours but replaces the alpha with FF.
    Editor().OpenHairCustom({0.2f, 0.4f, 0.6f, 0.5f}, 102001, 0);
    world.Step();
    EXPECT_EQ(Editor().previewRole->HairColorID(), "33669980") << "the preview shows the colour as given";
    world.Tap(kEditor + "/BG/YesButton");
    EXPECT_EQ(Role().HairColorID(), "336699FF");
    EXPECT_TRUE(Role().isSettedHairColor);
    EXPECT_EQ(dressChanges, 1);
    EXPECT_FALSE(Editor().shown());

    // The body editor: a skin tone of six digits comes back as eight.
    Editor().OpenBodyCustom({1, 0.8f, 0.7f, 1});
    world.Step();
    EXPECT_EQ(Editor().mode, ColorType::Body);
    // 0.8 becomes 204, or CC, and 0.7 becomes 178.5, rounded up to 179, or B3.
    EXPECT_EQ(Editor().previewRole->BodyColorID(), "FFCCB3FF");
    world.Tap(kEditor + "/BG/YesButton");
    EXPECT_EQ(Role().BodyColorID(), "FFCCB3FF");
    // The counter is never reset here: one broadcast from the hair Yes and one from this one.
    EXPECT_EQ(dressChanges, 2);
}

TEST_F(ColorPickers, EditorSwatchesFollowTheTableAndATapColoursOnlyThePreview) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    auto rows = SwatchRows();
    // The sizes are asserted first because the loop below indexes both lists by row.
    ASSERT_EQ(Editor().swatches().size(), rows.size());
    ASSERT_EQ(Strip().swatches().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(SwatchText(Editor().swatches()[i].get()), rows[i].second);
    // Only rows of type 0 may become swatches; an id of another type among them would offer a
    // colour that does not belong there.
    for (auto& [id, row] : MakerCommonData::Instance().BodyColor)
        if (row.type != 0) {
            // The id is copied into key because a C++17 lambda cannot capture a structured binding
            // by name.
            EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [key = id](auto& r) { return r.first == key; }));
        }

    Panel()->OnClickColor();
    world.Step();
    std::string roleColour = Role().HairColorID();
    world.TapAt(Centre(Editor().swatches()[7].get()));
    EXPECT_EQ(Editor().previewRole->HairColorID(), rows[7].second);
    EXPECT_EQ(Role().HairColorID(), roleColour) << "nothing reaches the role before Yes";
}

TEST_F(ColorPickers, TheStripColoursTheHairAtOnceAndKeepsTheChosenColour) {
    BootGame();
    // Listening starts before the panel opens, so that a broadcast from the automatic colour would
    // be counted.
    Listen();
    ASSERT_TRUE(OpenCreate());  // opens on the front-hair tab with a new role: no hair colour yet
    world.Step(2);
    ASSERT_TRUE(MoreColorPanel::_instance);
    EXPECT_TRUE(Strip().isShown);
    // Gives the slide time to finish; the exact position is reached only at its end.
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Strip().rect->anchoredPosition().y, MoreColorPanel::kShownY);
    std::string first = Role().HairColorID();
    ASSERT_FALSE(first.empty()) << "the first front-hair opening applies a swatch";
    EXPECT_EQ(dressChanges, 0) << "the automatic colour broadcasts nothing";
    ASSERT_EQ(MarkedCount(), 1);
    EXPECT_EQ(SwatchText(Strip().selectedSwatch.get()), first);

    // A tap writes the swatch's eight digits, broadcasts and remembers the choice.
    engine::GameObject* tapped = Strip().swatches()[3].get();
    world.TapAt(Centre(tapped));
    EXPECT_EQ(Role().HairColorID(), SwatchText(tapped));
    EXPECT_EQ(dressChanges, 1);
    EXPECT_TRUE(Role().isSettedHairColor);
    EXPECT_EQ(Strip().selectedSwatch.get(), tapped);
    EXPECT_EQ(MarkedCount(), 1);

    // Back hair keeps the colour; the front hair re-applies and marks the same swatch.
    TapTab(BigEquipType::BackHair);
    EXPECT_EQ(Role().HairColorID(), SwatchText(tapped));
    TapTab(BigEquipType::Eyes);
    world.StepSeconds(0.4f);
    EXPECT_FALSE(Strip().isShown);
    EXPECT_FLOAT_EQ(Strip().rect->anchoredPosition().y, MoreColorPanel::kHiddenY);
    // A repeated hide must return without starting a slide, which the tween count of 0 shows.
    Strip().DisActive();  // already out
    EXPECT_EQ(engine::tween::ActiveCount(Strip().rect.get()), 0) << "no tween while out";
    TapTab(BigEquipType::FrontHair);
    EXPECT_EQ(Role().HairColorID(), SwatchText(tapped));
    EXPECT_EQ(Strip().selectedSwatch.get(), tapped);
    // Still the one broadcast from the tap on the swatch, although the colour has been written
    // again.
    EXPECT_EQ(dressChanges, 1) << "re-applying is not a change";
    EXPECT_EQ(engine::tween::ActiveCount(Strip().rect.get()), 1);
    // The first slide is still running, so a request that did not check for it would raise the
    // count to 2.
    Strip().ShowFrontHairPanel({}, 0);  // already in
    EXPECT_EQ(engine::tween::ActiveCount(Strip().rect.get()), 1) << "no second slide";

    // A colour no swatch shows is re-applied and marks nothing new.
    Role().HairColorID("a98be8");
    // The colour is re-applied when the front-hair tab opens, so the test has to leave the tab and
    // come back.
    TapTab(BigEquipType::Eyes);
    TapTab(BigEquipType::FrontHair);
    // Re-applying also normalises the text: six lower-case digits become eight upper-case ones
    // with an alpha of FF.
    EXPECT_EQ(Role().HairColorID(), "A98BE8FF");
    EXPECT_EQ(Strip().selectedSwatch.get(), tapped);
}

TEST_F(ColorPickers, ASavedRoleOpenedInEditKeepsItsHairColourEveryTime) {
    BootGame();
    auto record = std::make_shared<LocalRoleData>();
    record->SaveID = 4;
    // The body colour 101002 stands in the selection but not in the role's id list.
    record->SelectData({101002, 102003, 103001});
    record->RoleDataIDList({102003, 103001});
    record->HairColor = "6FB7F0FF";
    record->isSettedHairColor = false;  // a colour from the editor before it set the flag
    // All rounds share one record, so anything an earlier opening wrote into it would show in a
    // later one.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Open({PanelOpenType::Edit, record})) << round;
        // The record is loaded a frame after the panel shows; reading the role sooner would miss
        // its colour.
        world.Step(3);
        EXPECT_EQ(Role().HairColorID(), "6FB7F0FF") << round;
        EXPECT_TRUE(Strip().isShown) << "the front-hair tab opened the strip";
        EXPECT_EQ(SwatchText(Strip().selectedSwatch.get()), "6FB7F0FF") << "its swatch is marked";
        TapTab(BigEquipType::Top);
        TapTab(BigEquipType::FrontHair);
        EXPECT_EQ(Role().HairColorID(), "6FB7F0FF") << round;
        Zelt::PanelController::Instance().Close<DressPanel>();
        world.Step(2);
    }
}

TEST_F(ColorPickers, TheWordEditorWithoutAStickerWritesNothingAndWithOneItsColourIsSaved) {
    // This installs the sticker target that the editor reads; without it the check on
    // WordStickerTarget below fails.
    RegisterHubComponents();  // the scene elements, and the sticker the pickers colour
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    Listen();
    Editor().OpenWordCustom();
    world.Step();
    EXPECT_TRUE(Editor().shown());
    EXPECT_EQ(Editor().mode, ColorType::Word);
    EXPECT_FALSE(world.Find(kEditor + "/BG/Role")->activeSelf());
    EXPECT_TRUE(world.Find(kEditor + "/BG/ColorTransform")->activeSelf());
    std::string hair = Role().HairColorID();
    world.Tap(kEditor + "/BG/YesButton");
    EXPECT_FALSE(Editor().shown());
    EXPECT_EQ(dressChanges, 1) << "Yes broadcasts the dress change in every mode";
    EXPECT_EQ(roomChanges, 0);
    EXPECT_EQ(Role().HairColorID(), hair);

    // A word sticker on a stage, selected for colouring.
    auto* stage = engine::GameObject::Create("Stage", world.Find("CanvasRoot/Canvas"));
    LocalRoomData room;
    LocalRoomDataItem word;
    word.type = RoomMoveType::Word;
    word.ID = 50002;
    word.ColorString = "FF6FA5FF";
    room.localRoomDataItems = {word};
    // Two managers share this name: this one builds a scene from a room record, the one in Zelt
    // writes and reads the files.
    LocalDataManager::Instance().CreateRoomInstance(room, stage);
    world.Step();
    auto* sticker = stage->transform()->GetChild(0)->gameObject()->GetComponent<RoomMoveItem>();
    ASSERT_TRUE(sticker);
    // The editor is not handed the sticker; it finds it through this shared selection, so it must
    // be set before the editor opens.
    RoomData::Instance().CurrentColorMoveItem = sticker;
    ASSERT_TRUE(WordStickerTarget::Current().image) << "installed by the hub's registration";
    ASSERT_EQ(WordStickerTarget::Current().image(), sticker->image.get());
    Editor().OpenWordCustom();
    world.Step();
    EXPECT_EQ(Editor().wordPreviewImage->sprite(), sticker->image->sprite());
    EXPECT_EQ(ToRgba8(Editor().wordPreviewImage->color()), "FF6FA5FF");
    Editor().ApplySwatchColor("7FE0B0FF");
    EXPECT_EQ(ToRgba8(Editor().wordPreviewImage->color()), "7FE0B0FF");
    EXPECT_EQ(sticker->ColorString(), "FF6FA5FF") << "nothing reaches the sticker before Yes";
    world.Tap(kEditor + "/BG/YesButton");
    EXPECT_EQ(sticker->ColorString(), "7FE0B0FF");

    // The scene's save and rebuild keep it.
    LocalRoomData saved;
    // The number becomes part of the file name: the prefix "RoomSave/RoomSave" with SaveID 1 is
    // read back as RoomSave1.data.
    saved.SaveID = 1;
    saved.localRoomDataItems = {SceneItemOf(*sticker)};
    ASSERT_TRUE(Zelt::LocalDataManager::Instance().SaveData(saved, "RoomSave/RoomSave"));
    auto read = Zelt::LocalDataManager::Instance().ReadData<LocalRoomData>("/RoomSave/RoomSave1.data");
    ASSERT_TRUE(read);
    // A separate parent, so that child 0 is surely the rebuilt sticker and not the first one.
    auto* again = engine::GameObject::Create("Again", world.Find("CanvasRoot/Canvas"));
    LocalDataManager::Instance().CreateRoomInstance(*read, again);
    world.Step();
    EXPECT_EQ(again->transform()->GetChild(0)->gameObject()->GetComponent<RoomMoveItem>()->ColorString(), "7FE0B0FF");
}

// The wardrobe's colour button stands on the tabs whose colour the editor edits: the body, and a hair tab
// while hair is worn; it opens the editor on that target.
TEST_F(ColorPickers, TheColourButtonShowsOnTheBodyAndWornHairTabsAndOpensTheEditorThere) {
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    const std::string button = kPanel + "/UI/List/Hor/Color";
    // Checks the whole parent chain, so a button under a hidden parent counts as not shown.
    auto shown = [&] { return world.Find(button)->activeInHierarchy(); };
    struct Case {
        BigEquipType tab;
        bool shows;
        ColorType mode;
    };
    // The mode given for Eyes is never compared, because the loop moves on once the button is seen
    // to be hidden.
    for (const Case& c : {Case{BigEquipType::Body, true, ColorType::Body}, Case{BigEquipType::Eyes, false, ColorType::Body},
                          Case{BigEquipType::FrontHair, true, ColorType::Hair}}) {
        SCOPED_TRACE(int(c.tab));
        TapTab(c.tab);
        ASSERT_EQ(shown(), c.shows);
        if (!c.shows) continue;
        ASSERT_TRUE(world.Tap(button));
        world.Step();
        EXPECT_TRUE(Editor().shown());
        EXPECT_EQ(Editor().mode, c.mode);
        ASSERT_TRUE(world.Tap(kEditor + "/BG/NoButton"));
        world.Step();
        EXPECT_FALSE(Editor().shown());
    }
}

// A gacha garment's colour variants on the strip: the first and the won ones unlocked, a locked swatch does
// nothing, an unlocked one dresses the role in its variant instead of its sisters. (No screen sends the
// request yet; the handler and the swatches are ready for one.)
TEST_F(ColorPickers, ColourVariantSwatchesUnlockTheFirstAndTheWonAndDressTheRoleInOne) {
    BootGame();
    Listen();
    ASSERT_TRUE(OpenCreate());
    world.Step(2);
    // The strip is already in after the opening. It is sent out first so that its return below can
    // only come from the request.
    Strip().DisActive();
    world.StepSeconds(0.4f);
    auto* holder = engine::GameObject::Create("Variants", world.Find("CanvasRoot/Canvas"));
    auto& views = DressData::Instance().DressColorDict;
    // Builds the swatch views by hand. The components and both children are added before ColorItem
    // is constructed over the swatch.
    for (int i = 0; i < MoreColorPanel::kVariantSwatches; ++i) {
        auto* swatch = engine::GameObject::Create("v" + std::to_string(i), holder);
        swatch->AddComponent<engine::Image>();
        swatch->AddComponent<engine::Button>();
        engine::GameObject::Create("color", swatch)->AddComponent<engine::Image>();
        engine::GameObject::Create("isunlock", swatch);
        views[i] = std::make_shared<ColorItem>(swatch);
    }
    GameData::Instance().SetDressColorItem(108203);
    GachaTable row;
    row.ID = 108003;
    row.group = std::vector<GachaGroup>(3);
    // The first variant has the row's own id and was not won, so it is open only by its place; the
    // third is open because it was won above.
    const std::pair<const char*, int> variants[] = {{"F29BB8", 108003}, {"8FC7F2", 108103}, {"F7D36B", 108203}};
    for (int k = 0; k < 3; ++k) (*row.group)[k].iconColor = variants[k].first, (*row.group)[k].spineID = variants[k].second;
    Zelt::EventCenter::Broadcast(EventType::OnClickDressColorItem, row);
    EXPECT_TRUE(Strip().isShown) << "the strip slides in";
    // An active lock mark means locked.
    auto locked = [&](int i) { return views[i]->lockMark->activeSelf(); };
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1)) << "not won";
    EXPECT_FALSE(locked(2)) << "won";
    // The group has three variants, so the views from index 3 on have none and stay locked.
    for (int i = 3; i < MoreColorPanel::kVariantSwatches; ++i) EXPECT_TRUE(locked(i));
    EXPECT_EQ(ToRgba8(views[0]->color->color()), "F29BB8FF");

    // Cleared so that only the three selections below count: the locked one adds nothing, the two
    // open ones add one each.
    dressChanges = 0;
    views[1]->OnSelect();
    EXPECT_FALSE(Role().SaveData.count(108103));
    EXPECT_EQ(dressChanges, 0);
    views[0]->OnSelect();
    EXPECT_TRUE(Role().SaveData.count(108003));
    views[2]->OnSelect();
    EXPECT_TRUE(Role().SaveData.count(108203));
    EXPECT_FALSE(Role().SaveData.count(108003)) << "its sister variant is taken off";
    EXPECT_EQ(dressChanges, 2);
}
