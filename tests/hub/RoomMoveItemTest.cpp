// The scene element through the frame loop with the shipped templates: gestures, corner buttons, the scale
// handle, the rotation slider, placement, locking, photo-mode taps, drops and the registries that point at it.
#include <cmath>

#include "HubWorld.h"
#include "character/SpineItem.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "framework/events/EventTypes.h"

namespace {

using hubtest::HubWorld;
using engine::Vector2;

// Each case makes a fresh element, selects it with a tap and drags the handle straight up or down.
// Only the vertical distance matters to the result: 100 px down from scale 1 gives 1.16, so a
// pixel is worth 0.0016. At that rate 400 px would give 1.64 or 0.36, and the range cuts these to
// 1.2 and 0.8. A role has a range of its own, 0.6 to 1.0.
TEST_F(HubWorld, TheScaleHandleResizesByItsVerticalDragWithinItsRangeAndKeepsTheFlip) {
    struct Case {
        const char* name;
        const char* templ;
        RoomMoveType type;
        bool flip;
        float startScale;
        float dy;  // screen pixels, up is positive
        // A flip lives in the sign of x alone, so a flipped case wants a negative wantX and a
        // positive wantY of the same size.
        float wantX, wantY;
    } cases[] = {
        {"down 100 px", "prefabs/RoomMoveItem", RoomMoveType::Decorate, false, 1, -100, 1.16f, 1.16f},
        {"clamped at the top", "prefabs/RoomMoveItem", RoomMoveType::Decorate, false, 1, -400, 1.2f, 1.2f},
        {"clamped at the bottom", "prefabs/RoomMoveItem", RoomMoveType::Decorate, false, 1, 400, 0.8f, 0.8f},
        {"up at 0.8 does nothing", "prefabs/RoomMoveItem", RoomMoveType::Decorate, false, 0.8f, 60, 0.8f, 0.8f},
        {"down at 1.2 does nothing", "prefabs/RoomMoveItem", RoomMoveType::Decorate, false, 1.2f, -60, 1.2f, 1.2f},
        {"flipped keeps the sign", "prefabs/RoomMoveItem", RoomMoveType::Decorate, true, 1, -100, -1.16f, 1.16f},
        {"flipped clamped", "prefabs/RoomMoveItem", RoomMoveType::Decorate, true, 1, 400, -0.8f, 0.8f},
        {"a role reaches 1.0", "prefabs/MakerMoveRoleItem", RoomMoveType::Role, false, 0.8f, -500, 1.0f, 1.0f},
        {"a role reaches 0.6", "prefabs/MakerMoveRoleItem", RoomMoveType::Role, false, 0.8f, 500, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomMoveItem* e = Make(c.templ, c.type, c.type == RoomMoveType::Role ? 1 : 30001);
        ASSERT_TRUE(e);
        e->transform()->SetLocalScale({c.startScale, c.startScale, 1});
        // The turn comes after the scale is set, since SetLocalScale writes a positive x and would
        // wipe out the flip.
        if (c.flip) e->Turn();
        Tap(ScreenOf(e->gameObject()));  // selects it: the frame and its handle show
        engine::GameObject* handle = e->gameObject()->Find("Btn/rightdown");
        ASSERT_TRUE(handle && handle->activeInHierarchy());
        // The handle is a child of the element, so a drag that also reached the element's own move
        // gesture would show up as a changed position.
        Vector2 before = e->transform()->anchoredPosition();
        Drag(ScreenOf(handle), {0, c.dy}, 10);
        EXPECT_NEAR(e->transform()->localScale().x, c.wantX, 1e-4);
        EXPECT_NEAR(e->transform()->localScale().y, c.wantY, 1e-4);
        EXPECT_EQ(e->transform()->anchoredPosition(), before) << "a drag on the handle does not move the element";
        // The element has to be gone before the next case makes its own, or two of them would
        // share the layer and compete for the tap.
        engine::Destroy(e->gameObject());
        world.Step();
    }
}

// The slider drives the angle at -22.5 degrees a unit, and RotateValue reports it wrapped into 0
// to 360. Value 2 gives -45, which reads back as 315. The turn belongs to the picture inside the
// element, so the element's own rotation, and with it the frame and buttons, stays at 0.
TEST_F(HubWorld, TheSliderTurnsOnlyThePictureAndRotateValueReadsBackWithin360) {
    RoomMoveItem* e = Decoration();
    Tap(ScreenOf(e->gameObject()));
    ASSERT_TRUE(e->slider());
    e->slider()->SetValue(2);
    EXPECT_NEAR(e->RotateValue(), 315, 1e-3);
    EXPECT_NEAR(e->transform()->localRotation(), 0, 1e-6) << "the frame stays upright";

    // A drag along the slider turns the picture and leaves the element where it is.
    Vector2 before = e->transform()->anchoredPosition();
    engine::GameObject* knob = e->gameObject()->Find("Slider/Handle Slide Area/Handle");
    Drag(ScreenOf(knob), {60, 0});
    EXPECT_EQ(e->transform()->anchoredPosition(), before);
    EXPECT_GT(e->slider()->value(), 2);
    // std::fmod keeps the sign of its first argument, so 720 is added to make it positive first.
    // For value 2 that is -45 + 720 = 675, and 675 mod 360 = 315.
    EXPECT_NEAR(e->RotateValue(), std::fmod(e->slider()->value() * -22.5f + 720, 360), 1e-3);

    // Setting the turn directly (a loaded scene) does not move the slider.
    float value = e->slider()->value();
    // The link runs one way, from slider to picture. An angle of 90 would match slider value 12
    // (-270 + 360), yet the slider has to keep the value the drag left.
    e->RotateValue(90);
    EXPECT_EQ(e->slider()->value(), value);
}

TEST_F(HubWorld, FlipTwiceRestoresAndBringToFrontMakesTheLastSibling) {
    RoomMoveItem* a = Decoration({-300, 0});
    RoomMoveItem* b = Decoration({300, 0});
    // A scale other than 1 shows that flipping back restores the element's own size and doesn't
    // simply reset it to 1.
    a->transform()->SetLocalScale({1.1f, 1.1f, 1});
    Tap(ScreenOf(a->gameObject()));
    engine::GameObject* flip = a->gameObject()->Find("Btn/leftdown");
    engine::GameObject* btn = a->gameObject()->Find("Btn");
    Tap(ScreenOf(flip));
    EXPECT_TRUE(a->isTurn);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, -1.1f);
    // The parent's x of -1.1 times the button group's -1 is positive again, so the icons are not
    // mirrored and each corner keeps its side of the screen.
    EXPECT_FLOAT_EQ(btn->transform()->localScale().x, -1) << "the buttons are counter-flipped";
    Tap(ScreenOf(flip));  // the corner stays where it was on screen
    EXPECT_FALSE(a->isTurn);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().y, 1.1f);
    EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 1);

    // b was made last and is still the last sibling here, so selecting and flipping a has not
    // changed the order. Only the corner button tapped next may do that.
    ASSERT_EQ(layer->children().back(), b->gameObject());
    Tap(ScreenOf(a->gameObject()->Find("Btn/rightup")));
    EXPECT_EQ(layer->children().back(), a->gameObject());
}

TEST_F(HubWorld, ADragMovesTheElementKeepingTheGrabOffset) {
    RoomMoveItem* e = Decoration({0, 0});
    Vector2 centre = ScreenOf(e->gameObject());
    // The press lands 40 right of and 30 below the centre. An element that snapped its centre to
    // the pointer would end at (240, 70); one that keeps the offset ends at (200, 100), exactly
    // the drag distance.
    Drag({centre.x + 40, centre.y - 30}, {200, 100});
    EXPECT_NEAR(e->transform()->anchoredPosition().x, 200, 0.01);
    EXPECT_NEAR(e->transform()->anchoredPosition().y, 100, 0.01);
    // The drag flag must be down again after the release, because a tap and the end of a drag are
    // handled differently.
    EXPECT_FALSE(e->isDragged());
}

// The button is made before the element on the same layer, so it lies behind it, and at 600 by 600
// it covers the point that is tapped. Its click count tells who received the tap: it rises to 1
// while the element is locked and stays at 1 once the element takes taps again.
TEST_F(HubWorld, ALockedElementLetsTapsThroughToWhatLiesBeneath) {
    engine::GameObject* under = engine::GameObject::Create("Under", layer);
    under->transform()->SetSizeDelta({600, 600});
    under->AddComponent<engine::Image>();
    int clicks = 0;
    under->AddComponent<engine::Button>()->onClick.AddListener(engine::Action<>([&] { ++clicks; }));
    RoomMoveItem* e = Decoration();
    e->lockItem();
    world.Step();
    Tap(ScreenOf(e->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem) << "a locked element is not selected";
    e->unLockItem();
    world.Step();
    Tap(ScreenOf(e->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.get(), e);
}

// Each call moves 10 further on both axes, starting from -100. Call i lands on -100 + 10 * i, so
// index 29 gives 190, and index 30 wraps back to -100 instead of reaching 200. The cycle therefore
// has 30 places.
TEST_F(HubWorld, NewElementsStepAlongThePersistentDiagonal) {
    RoomMoveItem* e = Decoration();
    std::vector<Vector2> at;
    for (int i = 0; i < 31; ++i) {
        e->SetOffset();
        at.push_back(e->transform()->anchoredPosition());
    }
    EXPECT_EQ(at[0], Vector2(-100, -100));
    EXPECT_EQ(at[29], Vector2(190, 190));
    EXPECT_EQ(at[30], Vector2(-100, -100));

    // A restart: the placement goes on from the stored position.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    // Dropping the singleton as well as reloading the preferences leaves only the stored position
    // to go on from. The last placement was -100, so the next has to be -90; a lost position would
    // not continue the row.
    SingleTon<GameData>::Reset();
    e->SetOffset();
    EXPECT_EQ(e->transform()->anchoredPosition(), Vector2(-90, -90));
}

TEST_F(HubWorld, PhotoModeTapsTellThePosePanelAndAWordBecomesTheColourTarget) {
    std::vector<std::pair<bool, bool>> heard;
    Zelt::EventCenter::AddListener(EventType::ShowPoseVerticalPanel,
                                   Zelt::Action<bool, bool>::Keyed(this, "heard", [&](bool a, bool b) { heard.push_back({a, b}); }));
    int changes = 0;
    Zelt::EventCenter::AddListener(EventType::OnRoomChange, Zelt::Action<>::Keyed(this, "changes", [&] { ++changes; }));
    // The mode is switched on before the taps, since outside it a tap on a role does not send the
    // pose panel event.
    Zelt::CommonData::Instance().IsInStudio = true;
    RoomMoveItem* deco = Decoration({-400, 0});
    RoomMoveItem* role = Make("prefabs/MakerMoveRoleItem", RoomMoveType::Role, 3, {400, 0});
    RoomMoveItem* word = Make("prefabs/RoomMoveItem", RoomMoveType::Word, 50001, {0, 300});

    Tap(ScreenOf(deco->gameObject()));
    Tap(ScreenOf(role->gameObject()));
    // This gesture adds a press but no tap, which separates the two counts: the change event goes
    // out on the press and the panel event on a release without a drag. Three presses so far give
    // changes 3 and heard 2.
    Drag(ScreenOf(deco->gameObject()), {80, 0});
    ASSERT_EQ(heard.size(), 2u) << "a release after a drag tells nothing";
    EXPECT_EQ(heard[0], std::make_pair(false, false));
    // The first flag says whether the tapped element is a role: false for the decoration, true for
    // the role.
    EXPECT_EQ(heard[1], std::make_pair(true, false));
    EXPECT_EQ(changes, 3) << "every press broadcasts the change";

    Tap(ScreenOf(word->gameObject()));
    EXPECT_EQ(RoomData::Instance().CurrentColorMoveItem.get(), word);
    EXPECT_EQ(changes, 4);
    Tap(ScreenOf(deco->gameObject()));
    EXPECT_EQ(RoomData::Instance().CurrentColorMoveItem.get(), word) << "a decoration leaves the colour target";
    // Despite its name this registry follows a tapped decoration too, while the colour target
    // moves only when a word is tapped. After this tap the two point at different elements.
    EXPECT_EQ(SlideData::Instance().CurrentSelectRole.get(), deco);
}

TEST_F(HubWorld, OnlyTheStagesDeleteZoneTakesADropAndTheDeleteButtonCountsCatalogueItemsOnly) {
    // Builds an image named "Delete" under a parent of the given name. Both zones are alike except
    // for the RoomDeleteZone component, so a drop that went by the object's name would take the
    // card for a bin.
    auto zone = [&](const char* parentName, bool stageZone) {
        engine::GameObject* parent = engine::GameObject::Create(parentName, world.Find("CanvasRoot/Canvas"));
        engine::GameObject* d = engine::GameObject::Create("Delete", parent);
        d->transform()->SetSizeDelta({200, 200});
        d->AddComponent<engine::Image>();
        if (stageZone) d->AddComponent<RoomDeleteZone>();
        return d;
    };
    engine::GameObject* card = zone("Card", false);  // a saved-scene card's delete button
    card->transform()->SetAnchoredPosition({-600, -300});
    engine::GameObject* bin = zone("Stage", true);
    bin->transform()->SetAnchoredPosition({600, -300});
    auto& prefs = Zelt::VessaData::Instance();
    prefs.SetInt("RoomSum30001", 2);

    RoomMoveItem* e = Decoration();
    // The Ref reads as empty once the element is destroyed, where the raw pointer would dangle, so
    // the checks after a drop go through it.
    engine::Ref<RoomMoveItem> ref(e);
    // Drag takes a distance, so the target is given as the difference between the two screen
    // positions.
    Drag(ScreenOf(e->gameObject()), ScreenOf(card) - ScreenOf(e->gameObject()));
    world.Step();
    ASSERT_TRUE(ref) << "a card's delete button is no drop target";
    e->transform()->SetAnchoredPosition({0, 0});  // out from under the card
    Drag(ScreenOf(e->gameObject()), ScreenOf(bin) - ScreenOf(e->gameObject()));
    world.Step();
    EXPECT_FALSE(ref) << "the stage's delete zone destroys the element";
    EXPECT_EQ(prefs.GetInt("RoomSum30001"), 2) << "a drop leaves the placement counter";

    // The delete button: one less for a catalogue item, never below nothing; a role's save number is no item.
    for (int start : {2, 0}) {
        prefs.SetInt("RoomSum30001", start);
        RoomMoveItem* d = Decoration();
        Tap(ScreenOf(d->gameObject()));
        Tap(ScreenOf(d->gameObject()->Find("Btn/leftup")));
        // From 2 the counter goes to 1; from 0 it stays at 0 and does not turn negative.
        EXPECT_EQ(prefs.GetInt("RoomSum30001"), start ? start - 1 : 0);
    }
    prefs.SetInt("RoomSum30001", 2);
    // The role deliberately carries the number of a catalogue item. If the button looked at the
    // number without the type, it would lower RoomSum30001 from 2 to 1.
    RoomMoveItem* role = Make("prefabs/MakerMoveRoleItem", RoomMoveType::Role, 30001);
    engine::Ref<RoomMoveItem> roleRef(role);
    Tap(ScreenOf(role->gameObject()));
    Tap(ScreenOf(role->gameObject()->Find("Btn/leftup")));
    EXPECT_FALSE(roleRef);
    EXPECT_EQ(prefs.GetInt("RoomSum30001"), 2);
}

TEST_F(HubWorld, ABubbleStartsTextEntryOnATapButNotAfterADrag) {
    RoomMoveItem* chat = Make("prefabs/RoomChatItem", RoomMoveType::Chat, 40001);
    ASSERT_TRUE(chat->Text());
    // The drag has to come before the tap: once a tap has focused the field, the check that a drag
    // leaves it unfocused would mean nothing.
    Drag(ScreenOf(chat->gameObject()), {120, 0});
    EXPECT_FALSE(chat->Text()->isFocused()) << "a drag is no tap";
    Tap(ScreenOf(chat->gameObject()));
    EXPECT_TRUE(chat->Text()->isFocused());
}

TEST_F(HubWorld, ADestroyedElementReadsAsEmptyEverywhereAndStopsListening) {
    // Counts are taken before the element exists and compared with later ones, so listeners that
    // others have registered do not disturb the test.
    std::size_t hide = Zelt::EventCenter::ListenerCount(EventType::OnScreenshootHideLine);
    std::size_t pose = Zelt::EventCenter::ListenerCount(EventType::SetPoseBtnStatus);
    // A word is used because one tap on it fills all three registries checked below: the current
    // element, the colour target and the slide selection.
    RoomMoveItem* word = Make("prefabs/RoomMoveItem", RoomMoveType::Word, 50001);
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::OnScreenshootHideLine), hide + 1);
    Tap(ScreenOf(word->gameObject()));
    ASSERT_EQ(RoomData::Instance().CurrentMoveItem.get(), word);
    ASSERT_EQ(SlideData::Instance().CurrentSelectRole.get(), word);

    // The photo's event hides the frame without changing the selection.
    Zelt::EventCenter::Broadcast(EventType::OnScreenshootHideLine);
    EXPECT_FALSE(word->gameObject()->Find("Line")->activeSelf());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.get(), word);

    engine::Destroy(word->gameObject());
    world.Step();
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem);
    EXPECT_FALSE(RoomData::Instance().CurrentColorMoveItem);
    EXPECT_FALSE(SlideData::Instance().CurrentSelectRole);
    // With the selected element gone there is no pose to report, and the answer has to be 0
    // instead of a read through a dead element.
    EXPECT_EQ(SlideData::Instance().GetClickBeforePoseID(), 0);
    SlideData::Instance().ResetSlideSelectRole();  // nothing to hide, nothing called
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::OnScreenshootHideLine), hide);
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(EventType::SetPoseBtnStatus), pose);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(HubWorld, ARoleTapSelectsItsCharacterAndShowsThePoseButtonAndItsGoneCharacterReadsEmpty) {
    RoomMoveItem* e = Make("prefabs/MakerMoveRoleItem", RoomMoveType::Role, 2);
    ASSERT_EQ(e->gameObject()->name(), "RoomRole(Clone)");
    auto role = std::make_shared<SpineItem>("10001", e->gameObject()->Find("Item/Role"), true);
    ASSERT_TRUE(role->_SkeletonGraphic);
    // The element finds its character through this number, which is the key in MakerSceneRoleDict,
    // so both have to be set before the tap.
    e->PoseSceneID = 4;
    MakerData::Instance().MakerSceneRoleDict[4] = role;
    std::vector<std::pair<bool, bool>> heard;
    Zelt::EventCenter::AddListener(EventType::ShowPoseVerticalPanel,
                                   Zelt::Action<bool, bool>::Keyed(this, "heard", [&](bool a, bool b) { heard.push_back({a, b}); }));

    Tap(ScreenOf(e->gameObject()));
    EXPECT_EQ(RoomData::Instance().CurrentSelectRoleSpine, role);
    EXPECT_EQ(SlideData::Instance().CurrentSelectRole.get(), e);
    engine::GameObject* pose = e->gameObject()->Find("Btn/Pose");
    ASSERT_TRUE(pose->activeInHierarchy()) << "outside the photo mode the pose button shows";
    EXPECT_FALSE(pose->children().front()->activeSelf()) << "its mark follows the side panel";
    Zelt::CommonData::Instance().IsShowVerticalGroup = true;
    Tap(ScreenOf(pose));
    // One event after two taps: the tap on the element itself sent nothing outside the photo mode,
    // and the pose button sent (true, true).
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(true, true));
    EXPECT_TRUE(pose->children().front()->activeSelf());
    Zelt::CommonData::Instance().IsShowVerticalGroup = false;
    Zelt::EventCenter::Broadcast(EventType::SetPoseBtnStatus);
    EXPECT_FALSE(pose->children().front()->activeSelf()) << "event 44 refreshes the mark";

    // In the studio the click selects the studio's character of the element.
    auto studioRole = std::make_shared<SpineItem>("10001", e->gameObject()->Find("Item/Role"), false);
    // The slide scene has its own key and dictionary. Using 9 here and 4 above means that a lookup
    // with the wrong key finds nothing.
    e->SlideSceneID = 9;
    SlideData::Instance().SlideSceneSpineDict[9] = studioRole;
    Tap(ScreenOf(e->gameObject()));
    EXPECT_EQ(SlideData::Instance().CurrentSelectRoleSpine, studioRole);

    engine::Destroy(e->gameObject());
    world.Step();
    // The test still owns the SpineItem through its shared_ptr, so the object lives on, but the
    // graphic it points at was part of the destroyed element and must read as empty.
    EXPECT_FALSE(role->_SkeletonGraphic) << "the stage's character went with its element";
    // The dictionary still holds studioRole, whose graphic sat on the same destroyed object. The
    // reset has to get past that entry and still set its flag.
    SlideData::Instance().ResetSlideAllRole();  // passes over it
    EXPECT_TRUE(SlideData::Instance().IsStopRoleAnim);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(HubWorld, ColorStringReadsEveryFormAndWritesEightUpperCaseDigits) {
    RoomMoveItem* word = Make("prefabs/RoomMoveItem", RoomMoveType::Word, 50001);
    // Short forms double each digit, so F6A8 becomes FF 66 AA 88, and a form without alpha gets
    // FF. The eight-digit case stays last because its colour is the one the unreadable text must
    // leave in place.
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"ff6fa5", "FF6FA5FF"}, {"F6A", "FF66AAFF"}, {"F6A8", "FF66AA88"}, {"12345678", "12345678"}};
    for (auto& c : cases) {
        word->ColorString(c.in);
        EXPECT_EQ(word->ColorString(), c.out) << c.in;
    }
    word->ColorString("not a colour");
    EXPECT_EQ(word->ColorString(), "12345678") << "an unreadable text keeps the colour";
}

}  // namespace
