/*
 * Turns pointer events and button clicks into changes of one placed element, and reads the element
 * back into a scene record. Awake finds the template's children and connects buttons, slider and
 * two broadcast events; later code tests each cached child before using it. A press runs
 * ShowAssist, which makes the element current in RoomData and takes the frame off the previous
 * one. Drag, release and click come after it and share two flags that tell a tap from a drag.
 * SceneItemOf is the way out to saving, and RegisterHubComponents makes the components known by
 * name and links the colour pickers to the selected word.
 */
#include "hub/RoomMoveItem.h"
#include "hub/HubSamples.h"
#include "hub/MakerPanel.h"
#include "hub/RoomPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "character/HtmlColor.h"
#include "character/SpineItem.h"
#include "character/dress/ColorPickers.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/events/EventTypes.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "hub/ItemScale.h"
#include "hub/MakerData.h"
#include "hub/RoomData.h"
#include "hub/SlideData.h"
#include "hub/studio/SlidePanel.h"
#include "state/GameData.h"

namespace {
// A frame line graphic is this many units long; the frame scales the lines to the element's size.
constexpr float kLineLength = 100;
// The rotation slider's step in degrees (a value of 1 turns the picture 22.5 degrees clockwise).
constexpr float kDegreesPerSliderStep = -22.5f;
// The slider sits this far below the frame's lower line.
constexpr float kSliderGap = 60;

float Largest(float a, float b) { return a > b ? a : b; }
}  // namespace

// --- Waking and destruction --------------------------------------------------------------------------------

engine::RectTransform* RoomMoveItem::Child(const char* path) const {
    // A null result is a normal answer, because the templates differ in their children; callers
    // test it before use.
    engine::GameObject* g = gameObject()->Find(path);
    return g ? g->transform() : nullptr;
}

// The lookups come first, because the listeners and unLockItem work on the cached children.
// rightdown_ gets no click listener here; it is cached so that ShowAssist can place it.
void RoomMoveItem::Awake() {
    m_Rect = transform();
    if (auto* item = Child("Item")) image = item->gameObject()->GetComponent<engine::Image>();
    horup_ = Child("Line/horup");
    hordown_ = Child("Line/hordown");
    verleft_ = Child("Line/verleft");
    verright_ = Child("Line/verright");
    lineGroup_ = Child("Line");
    btnGroup_ = Child("Btn");
    sliderGroup_ = Child("Slider");
    // Gives null both when the child is missing and when it carries no Button.
    auto button = [&](const char* path) -> engine::Button* {
        auto* r = Child(path);
        return r ? r->gameObject()->GetComponent<engine::Button>() : nullptr;
    };
    leftup_ = button("Btn/leftup");
    rightup_ = button("Btn/rightup");
    leftdown_ = button("Btn/leftdown");
    rightdown_ = button("Btn/rightdown");
    // The Slider component may sit on the "Slider" child itself or on something beneath it.
    if (auto* s = sliderGroup_.get()) {
        slider_ = s->gameObject()->GetComponent<engine::Slider>();
        if (!slider_) slider_ = s->gameObject()->GetComponentInChildren<engine::Slider>(true);
    }
    if (auto* s = slider_.get()) s->onValueChanged.AddListener({this, &RoomMoveItem::OnRotateSlider});
    if (auto* b = leftup_.get()) b->onClick.AddListener({this, &RoomMoveItem::Delete});
    if (auto* b = rightup_.get()) b->onClick.AddListener({this, &RoomMoveItem::BringToFront});
    if (auto* b = leftdown_.get()) b->onClick.AddListener({this, &RoomMoveItem::Turn});
    inputGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    // Works through inputGroup_, so it has to follow the lookup above; with a null group it does
    // nothing.
    unLockItem();
    // Both listeners are bound to this object, so OnDestroy has to remove the same two pairs;
    // otherwise a later broadcast would call into a destroyed element.
    Zelt::EventCenter::AddListener(EventType::OnScreenshootHideLine, Zelt::Bind(this, &RoomMoveItem::HideAssist));
    Zelt::EventCenter::AddListener(EventType::SetPoseBtnStatus, Zelt::Bind(this, &RoomMoveItem::RefreshPoseMark));
}

void RoomMoveItem::OnDestroy() {
    Zelt::EventCenter::RemoveListener(EventType::OnScreenshootHideLine, Zelt::Bind(this, &RoomMoveItem::HideAssist));
    Zelt::EventCenter::RemoveListener(EventType::SetPoseBtnStatus, Zelt::Bind(this, &RoomMoveItem::RefreshPoseMark));
}

// --- Picture, text, colour, rotation -----------------------------------------------------------------------

void RoomMoveItem::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* img = image.get();
    if (!img) return;
    // The size is taken before the sprite is moved into the image. A null sprite gives (0, 0),
    // which fails the test below, so the rectangle keeps its former size.
    engine::Vector2 size = sprite ? sprite->rect.size() : engine::Vector2{};
    img->SetSprite(std::move(sprite));
    if (size.x > 0 && size.y > 0) img->transform()->SetSizeDelta(size);
}

void RoomMoveItem::SetText(const std::string& value) {
    if (engine::InputField* field = Text()) field->SetText(value);
}

engine::InputField* RoomMoveItem::Text() {
    // The flag is set along with the first search, so an element without an input field is
    // searched once and not at each call. The setter below raises it too, since a field handed in
    // needs no search.
    if (!textLookedUp_ && !text_) {
        textLookedUp_ = true;
        if (auto* r = Child("InputField")) text_ = r->gameObject()->GetComponent<engine::InputField>();
    }
    return text_.get();
}

void RoomMoveItem::Text(engine::InputField* field) {
    text_ = field;
    textLookedUp_ = true;
}

std::string RoomMoveItem::ColorString() const {
    // Without a picture the answer is opaque white, so callers get a readable colour in any case.
    return ToRgba8(image ? image->color() : engine::Color::white());
}

void RoomMoveItem::ColorString(const std::string& value) {
    engine::Color c;
    if (!ParseHtmlColor(value, c)) {
        engine::Log::Warning("RoomMoveItem: colour \"" + value + "\" does not read; the sticker keeps its colour");
        return;
    }
    // Stored even when there is no picture to tint.
    parsedColor = c;
    if (engine::Image* img = image.get()) img->SetColor(c);
}

float RoomMoveItem::RotateValue() const {
    engine::Image* img = image.get();
    return img ? img->transform()->localRotation() : 0;
}

void RoomMoveItem::RotateValue(float degrees) {
    if (engine::Image* img = image.get()) img->transform()->SetLocalRotation(degrees);
}

// The slider sets the absolute turn and does not add to the present one: a value of 2 gives -45
// degrees, and moving it back to 0 gives 0 again.
void RoomMoveItem::OnRotateSlider(float value) { RotateValue(value * kDegreesPerSliderStep); }

// --- Placement and state -----------------------------------------------------------------------------------

void RoomMoveItem::SetOffset() {
    // The place is read, used and then moved on for the next element, so new elements do not cover
    // each other exactly: with RoomPos at 0 this one lands on (0, 0) and the next on (10, 10).
    GameData& data = GameData::Instance();
    int p = data.RoomPos();
    transform()->SetAnchoredPosition({float(p), float(p)});
    data.RoomPos(p + 10);
}

void RoomMoveItem::lockItem() {
    // The two switches do different work: the first stops the controls inside the group from
    // reacting, the second lets touches pass through it.
    if (engine::CanvasGroup* g = inputGroup_.get()) {
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
}

void RoomMoveItem::unLockItem() {
    if (engine::CanvasGroup* g = inputGroup_.get()) {
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
}

void RoomMoveItem::DisAssist() {
    for (auto* group : {lineGroup_.get(), btnGroup_.get(), sliderGroup_.get()})
        if (group) group->gameObject()->SetActive(false);
}

// Answers the screenshot broadcast, which reaches each element that is listening and not just the
// current one; groups that are already off are left alone.
void RoomMoveItem::HideAssist() {
    for (auto* group : {sliderGroup_.get(), lineGroup_.get(), btnGroup_.get()})
        if (group && group->gameObject()->activeSelf()) group->gameObject()->SetActive(false);
}

void RoomMoveItem::DisPoseBtn() {
    if (engine::Button* b = poseButton_.get()) b->gameObject()->SetActive(false);
}

void RoomMoveItem::Delete() {
    // A role's id is its save number, not a catalogue item: only catalogue elements count placements, and a
    // counter never goes below nothing placed.
    if (moveType != RoomMoveType::Role) {
        // The counter is kept per catalogue id, so copies of one item share it: 3 becomes 2, while
        // a missing counter reads as 0 and stays 0.
        Zelt::VessaData& prefs = Zelt::VessaData::Instance();
        std::string key = "RoomSum" + std::to_string(SaveDataID);
        prefs.SetInt(key, std::max(0, prefs.GetInt(key, 0) - 1));
    }
    engine::Destroy(gameObject());
}

// Only the sign of x changes, so a resized element keeps its size: (1.5, 1.5) becomes (-1.5, 1.5).
// The button group is mirrored as well, and the two minus signs cancel out, which keeps the corner
// buttons where they were.
void RoomMoveItem::Turn() {
    if (Zelt::CommonData::Instance().IsInSlideScene) IsOperation = true;
    isTurn = !isTurn;
    engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({-s.x, s.y, s.z});
    if (engine::RectTransform* btn = btnGroup_.get()) {
        engine::Vector3 b = btn->localScale();
        btn->SetLocalScale({-b.x, b.y, b.z});
    }
}

void RoomMoveItem::BringToFront() {
    if (Zelt::CommonData::Instance().IsInSlideScene) IsOperation = true;
    // Later siblings are drawn over earlier ones, so the last place is the front. The order among
    // the other elements does not change.
    transform()->SetAsLastSibling();
}

void RoomMoveItem::BindObj(RoomMoveItem* partner) { boundItem = partner; }

void RoomMoveItem::UpdateBindObj() {
    RoomMoveItem* partner = boundItem.get();
    if (!partner) return;
    if (isTurn) partner->Turn();
    partner->transform()->SetAnchoredPosition(transform()->anchoredPosition());
    partner->transform()->SetLocalScale(transform()->localScale());
}

// --- Frame -------------------------------------------------------------------------------------------------

void RoomMoveItem::ShowAssist() {
    // Measured on the first showing only. The lines, buttons and slider keep these places
    // afterwards, so the picture should have its size before the element is first pressed or
    // shown.
    if (!isFrameLaidOut_) {
        engine::Rect own = transform()->rect();
        float w = own.width, h = own.height;
        // The frame must enclose the largest direct child as well as the root. With a root of 100
        // x 100 and an "Item" of 300 x 200, w is 300 and h is 200: the horizontal lines get scale
        // 3 at y 100 and -100, the vertical ones scale 2 at x -150 and 150.
        for (engine::GameObject* child : gameObject()->children()) {
            engine::Rect r = child->transform()->rect();
            w = Largest(w, r.width);
            h = Largest(h, r.height);
        }
        if (auto* l = horup_.get()) {
            l->SetLocalScale({w / kLineLength, 1, 1});
            l->SetLocalPosition({0, h / 2, 0});
        }
        if (auto* l = hordown_.get()) {
            l->SetLocalScale({w / kLineLength, 1, 1});
            l->SetLocalPosition({0, -h / 2, 0});
        }
        if (auto* l = verleft_.get()) {
            l->SetLocalScale({1, h / kLineLength, 1});
            l->SetLocalPosition({-w / 2, 0, 0});
        }
        if (auto* l = verright_.get()) {
            l->SetLocalScale({1, h / kLineLength, 1});
            l->SetLocalPosition({w / 2, 0, 0});
        }
        auto corner = [](engine::Button* b, float x, float y) {
            if (b) b->transform()->SetLocalPosition({x, y, 0});
        };
        corner(leftup_.get(), -w / 2, h / 2);
        corner(rightup_.get(), w / 2, h / 2);
        corner(leftdown_.get(), -w / 2, -h / 2);
        corner(rightdown_.get(), w / 2, -h / 2);
        PlacePoseButton(w);
        // Lines first, then buttons: both end up above the picture, and the buttons above the
        // lines.
        if (auto* g = lineGroup_.get()) g->SetAsLastSibling();
        if (auto* g = btnGroup_.get()) g->SetAsLastSibling();
        if (auto* s = sliderGroup_.get()) {
            // Measured from the lower line when there is one. For h = 200 that line is at -100 and
            // the slider at -160.
            float y = hordown_ ? hordown_->localPosition().y : -h / 2;
            s->SetLocalPosition({0, y - kSliderGap, 0});
        }
        isFrameLaidOut_ = true;
    }
    for (auto* group : {lineGroup_.get(), btnGroup_.get(), sliderGroup_.get()})
        if (group) group->gameObject()->SetActive(true);
    RoomData& rooms = RoomData::Instance();
    // The previous element is read before the registry is overwritten, since only the registry
    // knows whose frame is still on. The test against this keeps a second press from hiding the
    // frame just shown.
    RoomMoveItem* current = rooms.CurrentMoveItem.get();
    if (current && current != this) current->DisAssist();
    rooms.CurrentMoveItem = this;
}

// Searches again at each call; when the child is missing, a button cached earlier is kept.
engine::Button* RoomMoveItem::FindPoseButton() {
    if (auto* r = Child("Btn/Pose")) poseButton_ = r->gameObject()->GetComponent<engine::Button>();
    return poseButton_.get();
}

void RoomMoveItem::PlacePoseButton(float w) {
    if (moveType != RoomMoveType::Role || Zelt::CommonData::Instance().IsInStudio) return;
    engine::Button* b = FindPoseButton();
    if (!b) return;
    // This runs at the first frame layout and again at each click on a role. Without the removal
    // the listeners would pile up, and one press would run OnPoseButton several times.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener({this, &RoomMoveItem::OnPoseButton});
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    b->transform()->SetLocalPosition({w / 2, 0, 0});
}

void RoomMoveItem::OnPoseButton() {
    Zelt::EventCenter::Broadcast(EventType::ShowPoseVerticalPanel, true, true);
    Zelt::AnalyticsSDK::Instance().EventTrack("Click", "click_name", std::string("ClickButton_Pos"));
    // Comes after the broadcast, so a change that its listeners make to IsShowVerticalGroup shows
    // in the mark at once.
    RefreshPoseMark();
    EntryAdScene::Instance().EntryRewardAdScenario(RewardScene::PoseReward);
}

void RoomMoveItem::RefreshPoseMark() {
    // The mark is the button's first child. Until the button has been found once, the broadcast
    // that leads here changes nothing.
    engine::Button* b = poseButton_.get();
    if (!b || b->gameObject()->children().empty()) return;
    b->gameObject()->children().front()->SetActive(Zelt::CommonData::Instance().IsShowVerticalGroup);
}

// --- Input -------------------------------------------------------------------------------------------------

std::optional<engine::Vector3> RoomMoveItem::ProjectPointer(engine::Vector2 screen) const {
    // The canvas is flat: the point lies on the element's plane whenever the element's rect can be inverted.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform(), screen)) return std::nullopt;
    // The element's own z is kept, so a drag moves it across the stage without changing its depth.
    engine::Vector2 world = engine::RectTransformUtility::ScreenToWorldPoint(screen);
    return engine::Vector3{world.x, world.y, transform()->position().z};
}

void RoomMoveItem::OnBeginDrag(engine::PointerEventData& e) {
    isDragged_ = true;
    if (Zelt::CommonData::Instance().IsInSlideScene) IsOperation = true;
    // The offset is taken from where the finger went down, not from where the drag was recognised,
    // so the element does not jump by the distance between. With the element at x 5 and the press
    // at x 3 the offset is 2, and a pointer at x 4 puts the element at x 6. With a zero offset its
    // position goes straight to the pointer.
    grabOffset = {};
    if (keepGrabOffset) {
        if (auto p = ProjectPointer(e.pressPosition)) {
            engine::Vector3 pos = transform()->position();
            grabOffset = {pos.x - p->x, pos.y - p->y, pos.z - p->z};
        }
    }
    FollowPointer(e);
}

void RoomMoveItem::OnDrag(engine::PointerEventData& e) { FollowPointer(e); }

void RoomMoveItem::FollowPointer(const engine::PointerEventData& e) {
    auto p = ProjectPointer(e.position);
    // A pointer that cannot be projected leaves the element at its last place.
    if (!p) return;
    transform()->SetPosition({p->x + grabOffset.x, p->y + grabOffset.y, p->z + grabOffset.z});
}

void RoomMoveItem::OnEndDrag(engine::PointerEventData& e) {
    engine::GameObject* under = e.pointerCurrentRaycast.gameObject.get();
    // Name and component must both match; any other release leaves the element where the drag put
    // it.
    if (!under || under->name() != "Delete" || !under->GetComponent<RoomDeleteZone>()) return;
    engine::Destroy(gameObject());
}

void RoomMoveItem::OnPointerDown(engine::PointerEventData&) {
    // Each press starts with a clean flag, so a drag that ended without a click cannot swallow the
    // next tap.
    releaseEndedDrag_ = false;
    ShowAssist();
    if (moveType == RoomMoveType::Word) RoomData::Instance().CurrentColorMoveItem = this;
    Zelt::EventCenter::Broadcast(EventType::OnRoomChange);
}

void RoomMoveItem::OnPointerUp(engine::PointerEventData&) {
    // The end of a drag is handed on to OnPointerClick through releaseEndedDrag_, and the pose
    // panel is not touched.
    if (isDragged_) {
        isDragged_ = false;
        releaseEndedDrag_ = true;
        return;
    }
    // A tap on a role asks for the pose panel with true; a tap on anything else sends false.
    if (Zelt::CommonData::Instance().IsInStudio)
        Zelt::EventCenter::Broadcast(EventType::ShowPoseVerticalPanel, moveType == RoomMoveType::Role, false);
}

void RoomMoveItem::OnPointerClick(engine::PointerEventData&) {
    Zelt::CommonData& common = Zelt::CommonData::Instance();
    if (moveType == RoomMoveType::Chat) {
        // The release comes before the click, so a press that was a drag is known by its release.
        if (releaseEndedDrag_ || isDragged_) {
            releaseEndedDrag_ = isDragged_ = false;
            return;
        }
        if (engine::InputField* field = Text()) field->ActivateInputField();
    }
    // The hub's registry only when the hub made it; looking must not create it.
    if (SingleTon<MakerData>::HasInstance()) {
        auto& stage = MakerData::Instance().MakerSceneRoleDict;
        // The selection changes only when the key is found, so tapping a decoration keeps the
        // character chosen before. The slide lookup below follows the same rule.
        if (auto it = stage.find(PoseSceneID); it != stage.end()) RoomData::Instance().CurrentSelectRoleSpine = it->second;
    }
    SlideData& slide = SlideData::Instance();
    if (auto it = slide.SlideSceneSpineDict.find(SlideSceneID); it != slide.SlideSceneSpineDict.end())
        slide.CurrentSelectRoleSpine = it->second;
    // Set for an element of any type, not just for roles.
    slide.CurrentSelectRole = this;

    if (moveType != RoomMoveType::Role) return;
    // Looked up here because PlacePoseButton returns early in the studio, before it would search;
    // the button is still needed below so that it can be hidden there.
    engine::Button* pose = poseButton_ ? poseButton_.get() : FindPoseButton();
    if (!pose) return;
    float w = 0;
    for (engine::GameObject* child : gameObject()->children()) w = Largest(w, child->transform()->rect().width);
    PlacePoseButton(w);
    pose->gameObject()->SetActive(!common.IsInStudio);
    if (!pose->gameObject()->children().empty())
        pose->gameObject()->children().front()->SetActive(common.IsShowVerticalGroup);
}

// --- Scene records -----------------------------------------------------------------------------------------

LocalRoomDataItem SceneItemOf(const RoomMoveItem& element) {
    LocalRoomDataItem item;
    RoomMoveType type = element.moveType;
    // Only these three types keep their type and id in the record. Any other element, a role
    // included, is written with type 0 and id 0.
    bool sceneType = type == RoomMoveType::Decorate || type == RoomMoveType::Chat || type == RoomMoveType::Word;
    item.type = sceneType ? type : RoomMoveType(0);
    item.ID = sceneType ? element.SaveDataID : 0;
    if (type == RoomMoveType::Chat) {
        // Read from the label the bubble shows, not from the input field; without a label the text
        // is empty.
        engine::GameObject* label = element.gameObject()->Find("Item/Text");
        auto* t = label ? label->GetComponent<engine::Text>() : nullptr;
        item.Text = t ? t->text() : std::string();
    }
    if (type == RoomMoveType::Word) item.ColorString = element.ColorString();
    engine::Vector3 pos = element.transform()->localPosition();
    item.posX = pos.x;
    item.posY = pos.y;
    // y is used because Turn changes the sign of x: a flipped element at scale (-1.5, 1.5) is
    // saved as 1.5, and isTurn carries the flip.
    item.scale = element.transform()->localScale().y;
    item.isTurn = element.isTurn;
    item.RotateValue = element.RotateValue();
    return item;
}

void RegisterHubComponents() {
    engine::ComponentRegistry::Register<RoomMoveItem>("RoomMoveItem");
    engine::ComponentRegistry::Register<ItemScale>("ItemScale");
    engine::ComponentRegistry::Register<RoomDeleteZone>("RoomDeleteZone");
    // The colour pickers colour the word sticker the editor has selected.
    auto& word = WordStickerTarget::Current();
    // RoomData is asked at each call, so the pickers follow the selection and still work after the
    // editor has reset RoomData. With no word selected they get null and change nothing.
    word.image = []() -> engine::Image* {
        RoomMoveItem* item = RoomData::Instance().CurrentColorMoveItem.get();
        return item ? item->image.get() : nullptr;
    };
    word.setColorString = [](const std::string& text) {
        if (RoomMoveItem* item = RoomData::Instance().CurrentColorMoveItem.get()) item->ColorString(text);
    };
    RegisterHubPanels();
    hubsamples::RegisterScriptCommand();
    RegisterRoomPanel();
    RegisterStudioPanels();
}
