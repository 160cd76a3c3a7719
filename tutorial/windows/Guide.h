#pragma once
// The legacy fixed-step tutorial that the table-driven one replaced. Nothing opens `Guide` (it is registered
// by type name only) and nothing uses `GuideForm`; what stays in force is its step counter, the preference
// "guideStepIndex" (GameData::GuideStepIndex), which a finished run leaves at 8 and which the launcher and
// the panel hook read (above 7: that tutorial is over).
//
// `Guide` walks a speech bubble and a blinking pointer over the hub's buttons into the dressing panel in
// seven steps; `Guide2` darkens the screen around a target image (circle or rectangle) and passes a tap on
// the target through to it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine

// A step of the old tutorial as a plain record; nothing reads or writes one.
struct GuideForm {
    int step = 0;
    int desc = 0;
    int posx = 0;
    int posy = 0;
    int type = 0;
};

class Guide2 : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class Shape { Circle = 0, Rect = 1, Null = 2 };

    std::string_view TypeName() const override { return "Guide2"; }

    engine::Ref<engine::Canvas> Canvas;  // of the object named "CanvasWindows"
    Shape shape = Shape::Null;
    engine::Ref<engine::Image> target;
    engine::Vector2 center;
    std::shared_ptr<engine::Material> Material;  // its own copy of the image's material
    float current = 0;                           // the circle's radius now
    std::function<void()> action;                // run after a passed tap
    float targetRadius = 0, targetHalfWidth = 0, targetHalfHeight = 0;
    float currentHalfWidth = 0, currentHalfHeight = 0;
    float radiusVelocity = 0, sizeVelocity = 0;
    std::array<engine::Vector2, 4> corners{};

    void Awake() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void FocusOn(engine::Image* image, Shape s, std::function<void()> then);
    // The same without an action: the circle restarts from nothing, a rectangle from the canvas corners.
    void FocusOn(engine::Image* image, Shape s);
    void FillScreen();
    void PassEvent(engine::PointerEventData& e);

    static constexpr float kSmoothSeconds = 0.2f;

private:
    void Measure(engine::Image* image, Shape s);
    float FarthestCorner() const;
    void Apply();
};

class Guide : public Zelt::PanelBase {
public:
    engine::Ref<engine::GameObject> carryOn;  // "carryOn"
    engine::Ref<Guide2> guide;                // "guide"
    engine::Ref<engine::RectTransform> bubble;  // "bubble"
    engine::Ref<engine::Text> bubbleText;     // "bubble/Text"
    engine::Ref<engine::RectTransform> bubbleImage;  // "bubble/Image"
    engine::Ref<engine::RectTransform> tip;   // "tip", the pointer
    engine::Ref<engine::GameObject> mask;     // "mask", the hole mask
    std::vector<engine::Ref<engine::GameObject>> tipChildren;
    engine::Ref<engine::Button> ownButton;
    engine::Ref<engine::Image> ownImage;
    int index = 0;
    bool flip = false;
    engine::Vector3 tipPoint, bubblePoint;
    engine::Vector2 bubbleOffset;
    std::string bubblePath;  // where the bubble points; kept by the steps that say "the same"
    int blinkCount = 0;
    engine::tween::Sequence blink;

    void OnInit() override;
    void Inited() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    void Step();
    void FocusTargetButton(const std::string& buttonPath, const std::string& imagePath);

    static constexpr int kCarryOnTextId = 10040;

private:
    engine::GameObject* Under(const std::string& path) const;
    void PlaceAndPop();
    void StartBlink();
};

// Registers `Guide` by type name and `Guide2` as a template component.
void RegisterLegacyGuide();
