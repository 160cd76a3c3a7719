#pragma once
// RoomMoveItem: one element placed on a stage (a decoration, a speech bubble, a word sticker or a saved
// role), on the root of its template. Every gesture of every stage is handled here: a press selects it and
// shows its frame, a drag moves it (keeping where the finger took hold), a drop on the stage's delete zone
// destroys it, the corner buttons delete, bring to front and flip it, the slider turns its picture, and the
// scale handle (ItemScale) resizes it. The stages only create elements, read them when they save, and hide or
// lock them.
//
// Template children found when the element wakes: "Item" (the picture; only it turns), "Line" with
// "horup", "hordown", "verleft", "verright", "Btn" with "leftup" (delete), "rightup" (bring to front),
// "leftdown" (flip), "rightdown" (the scale handle), and for roles "Pose" (the pose button); "Slider" (the
// rotation slider). A chat bubble also has "InputField", whose label is "Item/Text".
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "state/GameEnums.h"
#include "state/records/SavedRecords.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Slider;
class Sprite;
}  // namespace engine

class RoomMoveItem : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "RoomMoveItem"; }

    RoomMoveType moveType = RoomMoveType::Decorate;  // set by whoever creates the element
    bool keepGrabOffset = true;
    int SaveDataID = 0;  // catalogue item id (decoration, bubble, word) or the role's save number
    int FaceID = 0;
    int PoseID = 0;
    int PoseSceneID = 0;   // key of the role's character in MakerData::MakerSceneRoleDict
    int SlideSceneID = 0;  // key of the role's character in SlideData::SlideSceneSpineDict
    engine::Vector3 grabOffset{};
    engine::Ref<engine::RectTransform> m_Rect;
    LocalRoomDataItem m_Data;  // kept for the record layout; nothing reads it
    engine::Ref<engine::Image> image;
    bool IsOperation = false;  // changed in the studio
    bool isTurn = false;
    engine::Color parsedColor = engine::Color::white();
    engine::Ref<RoomMoveItem> boundItem;

    // --- Picture, text, colour, rotation ---
    // Sets the picture and sizes it to the picture's own pixel size; nothing without a picture child.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetText(const std::string& value);
    // The chat bubble's input field "InputField", looked up once and cached (null for other elements).
    engine::InputField* Text();
    void Text(engine::InputField* field);
    // The picture's colour as RRGGBBAA in upper case, without "#".
    std::string ColorString() const;
    // Reads "#" + value as RGB, RGBA, RRGGBB or RRGGBBAA and tints the picture. A text that does not read is
    // logged and leaves the colour as it was.
    void ColorString(const std::string& value);
    // The picture's turn in degrees, 0 to 360. Setting it does not move the slider.
    float RotateValue() const;
    void RotateValue(float degrees);

    // --- Placement and state ---
    // A new element's place on the persistent "RoomPos" diagonal: (p, p), then p + 10 (back to -100 at 200).
    void SetOffset();
    void lockItem();    // takes no touches: they reach what lies beneath
    void unLockItem();
    void ActAssist() { ShowAssist(); }
    void DisAssist();   // hides the frame, buttons and slider; the registry keeps the element
    void DisPoseBtn();
    void Delete();      // the delete button
    void Turn();        // flips the element (the corner buttons keep their places and read the right way)
    void BindObj(RoomMoveItem* partner);
    void UpdateBindObj();

    // --- Input (the event system calls these) ---
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Lays the frame out the first time and shows it; this element becomes RoomData::CurrentMoveItem.
    virtual void ShowAssist();

    // What the tests and stages look at.
    bool isDragged() const { return isDragged_; }
    bool isFrameLaidOut() const { return isFrameLaidOut_; }
    engine::Slider* slider() const { return slider_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void HideAssist();
    void FollowPointer(const engine::PointerEventData& e);
    // The pointer on the plane of the element's rectangle in world units; nothing when it cannot be found.
    std::optional<engine::Vector3> ProjectPointer(engine::Vector2 screen) const;
    void BringToFront();
    void PlacePoseButton(float w);
    void OnPoseButton();
    void OnRotateSlider(float value);
    void RefreshPoseMark();
    engine::Button* FindPoseButton();
    engine::RectTransform* Child(const char* path) const;

    engine::Ref<engine::InputField> text_;
    bool textLookedUp_ = false;
    bool isDragged_ = false;
    // The release of this press ended a drag: the click a chat bubble may still get is not a tap.
    bool releaseEndedDrag_ = false;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<engine::RectTransform> horup_, hordown_, verleft_, verright_;
    engine::Ref<engine::RectTransform> lineGroup_, btnGroup_, sliderGroup_;
    engine::Ref<engine::Button> leftup_, rightup_, leftdown_, rightdown_;
    engine::Ref<engine::Button> poseButton_;
    engine::Ref<engine::CanvasGroup> inputGroup_;
    bool isFrameLaidOut_ = false;
};

// The stage's own drop target for elements: an object named "Delete" with this component. Other objects
// that happen to share the name (a card's delete button, the photo panel's) take no drops.
class RoomDeleteZone : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomDeleteZone"; }
};

// The element's fields written by the scene file's element rules (type, id, text of a bubble, colour of a
// word, local position, scale y, flip, rotation); other fields stay at their defaults.
LocalRoomDataItem SceneItemOf(const RoomMoveItem& element);

// The element components for templates: "RoomMoveItem", "ItemScale", "RoomDeleteZone"; and the scene editor
// "RoomPanel".
void RegisterHubComponents();
