/*
 * Runs a fixed tutorial of seven steps as a panel, with a pointing tip, a speech bubble and a
 * closing spotlight. Each call of Guide::Step raises the index, picks the pointer, bubble place
 * and text for it, and lets PlaceAndPop animate them; the call after step 7 closes the panel. In
 * steps 5 and 6 the panel gives up its own taps, and Guide2 closes in on a button, forwards the
 * tap and calls back into Step. Inited must have bound the children before the first Step, and
 * GameData keeps the step count beyond the panel's life.
 */
#include "tutorial/windows/Guide.h"

#include <algorithm>
#include <cmath>

#include "economy/UiFind.h"
#include "engine/assets/Material.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/Helper.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"

namespace tw = engine::tween;
using engine::Vector2;

namespace {
constexpr const char* kOwner = "Guide";
// These paths are looked up below the launcher's object, so they have to match the names in the
// running hierarchy, "(Clone)" included.
const std::string kHub = "Canvas/MakerPanel(Clone)/";
const std::string kRoleButton = kHub + "UI/FuncBtns/RoleButton";
const std::string kBgButton = kHub + "UI/FuncBtns/BGButton";
const std::string kRoleAdd = kHub + "UI/Vertical/RoleVerticalGroup/Viewport/Content/Add";
const std::string kBgAdd = kHub + "UI/Vertical/BgVerticalGroup/Viewport/Content/Add";
constexpr float kBlinkStep = 0.125f;

}  // namespace

// --- Guide2, the spotlight ---

void Guide2::Awake() {
    if (auto* image = gameObject()->GetComponent<engine::Image>(); image && image->material()) {
        // A copy of its own, so the values written per frame do not show up on other images that
        // use the same material.
        Material = std::make_shared<engine::Material>(*image->material());
        image->SetMaterial(Material);
    }
    if (auto* windows = engine::FindObject("CanvasWindows")) Canvas = windows->GetComponent<engine::Canvas>();
}

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre even for a turned
// image. A 60 by 80 image gives a radius of 50, a half width of 30 and a half height of 40. Taken
// once per focus: a target that moves later is not followed.
void Guide2::Measure(engine::Image* image, Shape s) {
    target = image;
    shape = s;
    corners = image->transform()->GetWorldCorners();
    center = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    auto dist = [](Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    targetRadius = dist(corners[0], corners[2]) / 2;
    targetHalfWidth = dist(corners[0], corners[3]) / 2;
    targetHalfHeight = dist(corners[0], corners[1]) / 2;
}

// The smallest radius around the centre that still reaches every corner of the canvas, so a circle
// starting there hides nothing yet. With the centre in the middle of a 600 by 800 canvas it is
// 500.
float Guide2::FarthestCorner() const {
    engine::RectTransform* area = Canvas ? Canvas->transform() : transform();
    float best = 0;
    for (Vector2 c : area->GetWorldCorners()) best = std::max(best, std::hypot(c.x - center.x, c.y - center.y));
    return best;
}

void Guide2::FocusOn(engine::Image* image, Shape s, std::function<void()> then) {
    action = std::move(then);
    if (s == Shape::Null || !image) {
        FillScreen();
        return;
    }
    // Has to come before FarthestCorner, which measures from the centre set here.
    Measure(image, s);
    FillScreen();
    current = FarthestCorner();
    Apply();
}

void Guide2::FocusOn(engine::Image* image, Shape s) {
    // Drops the callback of an earlier focus, so a tap on this one is only passed on.
    action = nullptr;
    if (s == Shape::Null || !image) {
        FillScreen();
        return;
    }
    Measure(image, s);
    current = 0;
    current = FarthestCorner();
    if (s == Shape::Rect) {
        engine::RectTransform* area = Canvas ? Canvas->transform() : transform();
        auto c = area->GetWorldCorners();
        // A rectangle starts at half the canvas's size on each axis and shrinks from there.
        currentHalfWidth = std::fabs(c[3].x - c[0].x) / 2;
        currentHalfHeight = std::fabs(c[1].y - c[0].y) / 2;
    }
    Apply();
}

void Guide2::FillScreen() {
    if (!Material) return;
    Material->floats["_MaskType"] = 0;
    Material->floats["_Silder"] = 0;
}

void Guide2::Apply() {
    if (!Material) return;
    // The shape's numeric value goes straight into the material, so renumbering the enum would
    // change which mask is drawn.
    Material->floats["_MaskType"] = float(int(shape));
    // A colour serves as a carrier for the centre: x and y sit in its first two channels.
    Material->colors["_Center"] = engine::Color{center.x, center.y, 0, 0};
    Material->floats["_Silder"] = current;
    Material->floats["_SliderX"] = currentHalfWidth;
    Material->floats["_SliderY"] = currentHalfHeight;
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetMaterial(Material);
}

// Moves the opening towards the measured size a little each frame. Once a frame changes no value,
// the material is left alone.
void Guide2::Update() {
    if (!target || shape == Shape::Null) return;
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // a paused frame moves nothing
    bool changed = false;
    auto approach = [&](float& value, float goal, float& velocity) {
        float next = engine::SmoothDamp(value, goal, velocity, kSmoothSeconds, dt);
        if (next != value) changed = true;
        value = next;
    };
    if (shape == Shape::Circle) {
        approach(current, targetRadius, radiusVelocity);
    } else {
        approach(currentHalfWidth, targetHalfWidth, sizeVelocity);
        float v = sizeVelocity;
        approach(currentHalfHeight, targetHalfHeight, v);
    }
    if (changed) Apply();
}

void Guide2::OnPointerClick(engine::PointerEventData& e) {
    if (target) PassEvent(e);
}

// Passes a tap on the spotlight to the target below it. The ray hits include the spotlight itself,
// which is skipped, and only the target's own object counts; a hit on one of its children does
// not. The handler may sit on a parent, since the event climbs the hierarchy.
void Guide2::PassEvent(engine::PointerEventData& e) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !target) return;
    for (const engine::RaycastResult& hit : events->RaycastAll(e.position)) {
        engine::GameObject* go = hit.gameObject.get();
        if (!go || go == gameObject()) continue;
        if (go != target->gameObject()) continue;
        engine::EventSystem::ExecuteHierarchy<engine::IPointerClickHandler>(
            go, [&e](engine::IPointerClickHandler& h) { h.OnPointerClick(e); });
        break;
    }
    // Runs after the loop whether or not the target was among the hits.
    if (action) {
        // Called through a copy, because the callback can replace action while it runs: in step 5
        // it leads to Guide::Step, and step 6 focuses the spotlight again with a new callback.
        auto run = action;
        run();
    }
}

// --- Guide, the panel ---

void Guide::OnInit() {
    path = "guide";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    cacheType = Zelt::CacheType::RealTime;
}

void Guide::Inited() {
    engine::GameObject* root = panelObject();
    using economy::Child;
    using economy::ComponentAt;
    carryOn = Child(kOwner, root, "carryOn");
    if (auto* t = ComponentAt<engine::Text>(kOwner, root, "carryOn/urlNameText")) t->SetText(Zelt::Tools::GetLanguage(kCarryOnTextId));
    guide = ComponentAt<Guide2>(kOwner, root, "guide");
    if (auto* g = Child(kOwner, root, "bubble")) bubble = g->transform();
    bubbleText = ComponentAt<engine::Text>(kOwner, root, "bubble/Text");
    if (auto* g = Child(kOwner, root, "bubble/Image")) bubbleImage = g->transform();
    if (auto* g = Child(kOwner, root, "tip")) {
        tip = g->transform();
        for (engine::GameObject* c : g->children()) tipChildren.emplace_back(c);
    }
    // The hole mask is the table-driven tutorial's; it is reached when connected.
    mask = Child(kOwner, root, "mask");
    ownButton = ComponentAt<engine::Button>(kOwner, root, "");
    ownImage = ComponentAt<engine::Image>(kOwner, root, "");
    auto& data = GameData::Instance();
    int stored = data.GuideStepIndex();
    // A stored 4, for example, goes back to 0, and the Step call below makes it 1. Values outside
    // 1 to 6 are left as they are.
    if (stored >= 1 && stored <= 6) {  // an interrupted run starts again
        index = 0;
        data.GuideStepIndex(0);
    }
    // Shows the first step without a tap; the listener for the following ones is added afterwards.
    Step();
    if (auto* b = ownButton.get()) b->onClick.AddListener(engine::Action<>(this, &Guide::Step));
}

// Returns null, with a warning, when the launcher or the path is not there, so each caller has to
// test the result.
engine::GameObject* Guide::Under(const std::string& p) const {
    auto* launcher = Zelt::GameLanuch::_instance.get();
    engine::GameObject* g = launcher ? launcher->gameObject()->Find(p) : nullptr;
    if (!g) engine::Log::Warning(std::string(kOwner) + ": nothing at \"" + p + "\"");
    return g;
}

// Hands the tutorial's advance from the panel to one button. The panel's image stops taking rays
// so that taps reach what lies below, and its own listener goes; step 7 restores both.
void Guide::FocusTargetButton(const std::string& buttonPath, const std::string& imagePath) {
    if (auto* b = ownButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &Guide::Step));
    if (auto* i = ownImage.get()) i->SetRaycastTarget(false);
    engine::GameObject* buttonObject = Under(buttonPath);
    if (auto* b = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener(engine::Action<>(this, &Guide::Step));
    engine::GameObject* imageObject = Under(imagePath);
    engine::Image* image = imageObject ? imageObject->GetComponent<engine::Image>() : nullptr;
    if (auto* g = guide.get()) {
        // Step has just switched the spotlight off, so it is turned on again before it is focused.
        g->gameObject()->SetActive(true);
        // The spotlight keeps this callback, and the Ref lets it do nothing once the panel is
        // gone.
        engine::Ref<Guide> self = this;
        g->FocusOn(image, Guide2::Shape::Circle, [self] {
            if (auto* p = self.get()) p->Step();
        });
    }
    if (auto* c = carryOn.get()) c->SetActive(false);
}

// Advances by one and sets up the new step. The spotlight goes off first, so it shows only in
// steps that focus it again. The cases fill in where the tip and bubble go, and the shared end of
// the method applies them.
void Guide::Step() {
    auto& data = GameData::Instance();
    ++index;
    data.GuideStepIndex(data.GuideStepIndex() + 1);
    if (auto* g = guide.get()) g->gameObject()->SetActive(false);
    flip = false;
    std::string pointer, bubbleAt;
    int textId = 0;
    auto canvasGroup = [&](const std::string& p) {
        engine::GameObject* g = Under(p);
        return g ? g->GetComponent<engine::CanvasGroup>() : nullptr;
    };
    switch (index) {
    case 1:
        pointer = kRoleButton, bubbleAt = kRoleAdd, bubbleOffset = {-60, -30}, textId = 10036;
        Zelt::EventCenter::Broadcast(EventType::ShowCreateRoleRedBorder, true);
        Zelt::CommonData::Instance().canPlayInsert = false;
        break;
    case 2:
        pointer = kBgButton, bubbleAt = kBgAdd, bubbleOffset = {-60, -30}, textId = 10037;
        Zelt::EventCenter::Broadcast(EventType::ShowCreateBGRedBorder, true);
        // Moves the selected look from the role button to the background button and swaps the two
        // lists, so the bubble's anchor in the background list can be seen.
        if (auto* g = Under(kRoleButton + "/Select")) if (auto* i = g->GetComponent<engine::Image>()) i->SetEnabled(false);
        if (auto* g = Under(kBgButton + "/Select")) if (auto* i = g->GetComponent<engine::Image>()) i->SetEnabled(true);
        if (auto* c = canvasGroup(kHub + "UI/Vertical/RoleVerticalGroup")) Zelt::Helper::SetActive(c, false);
        if (auto* c = canvasGroup(kHub + "UI/Vertical/BgVerticalGroup")) Zelt::Helper::SetActive(c, true);
        break;
    case 3:
        // bubblePath still holds the previous step's place. Step 2 set it to the background list's
        // add button, so steps 3 to 6 keep that point and differ only in their offset.
        pointer = kHub + "UI/CapsuleButton", bubbleAt = bubblePath, bubbleOffset = {71, 0}, flip = true, textId = 10038;
        Zelt::EventCenter::Broadcast(EventType::ShowCreateRoleRedBorder, false);
        Zelt::EventCenter::Broadcast(EventType::ShowCreateBGRedBorder, false);
        break;
    case 4:
        pointer = kHub + "UI/FuncBtns/StudioButton", bubbleAt = bubblePath, bubbleOffset = {-39, 67}, flip = true, textId = 10039;
        break;
    case 5:
        pointer = kRoleButton, bubbleAt = bubblePath, bubbleOffset = {64, -65}, flip = true, textId = 10094;
        FocusTargetButton(kRoleButton, kRoleButton);
        if (auto* b = bubble.get()) b->SetAsLastSibling();
        break;
    case 6:
        pointer = kRoleAdd, bubbleAt = bubblePath, bubbleOffset = {-177, -129}, textId = 10095;
        Zelt::EventCenter::Broadcast(EventType::ShowCreateRoleRedBorder, true);
        // The button and the lit image are different objects here: the tap listener sits on the
        // add button, while the spotlight closes on the picture inside it.
        FocusTargetButton(kRoleAdd, kRoleAdd + "/Image (1)");
        break;
    case 7:
        bubbleAt = "Canvas/DressPanel(Clone)/Player", bubbleOffset = {-121, 500}, textId = 10096;
        // Takes back what FocusTargetButton gave away, so a tap on the panel itself ends this last
        // step. There is no pointer, which hides the tip.
        if (auto* i = ownImage.get()) i->SetRaycastTarget(true);
        Zelt::EventCenter::Broadcast(EventType::ShowCreateRoleRedBorder, false);
        if (auto* c = carryOn.get()) c->SetActive(true);
        if (auto* launcher = Zelt::GameLanuch::_instance.get()) launcher->StartInserAdsTimer();
        if (auto* b = ownButton.get()) b->onClick.AddListener(engine::Action<>(this, &Guide::Step));
        break;
    default:
        Zelt::EventCenter::Broadcast(EventType::StartRoleSelectAnim);
        Close();
        // Leaves before the placement below, as the panel is closing.
        return;
    }
    bubblePath = bubbleAt;
    if (auto* t = tip.get()) t->gameObject()->SetActive(!pointer.empty());
    // When a path is not found, the tip or bubble keeps the point of the step before.
    if (!pointer.empty())
        if (auto* g = Under(pointer)) tipPoint = g->transform()->position();
    if (auto* g = Under(bubbleAt)) bubblePoint = g->transform()->position();
    if (auto* t = bubbleText.get()) t->SetText(Zelt::Tools::GetLanguage(textId));
    PlaceAndPop();
}

void Guide::PlaceAndPop() {
    if (auto* t = tip.get()) t->SetPosition(tipPoint);
    engine::RectTransform* b = bubble.get();
    if (!b) return;
    b->SetPosition(bubblePoint);
    // The offset is in the parent's units, so it is added after the world position has been turned
    // into an anchored one.
    b->SetAnchoredPosition(b->anchoredPosition() + bubbleOffset);
    if (auto* i = bubbleImage.get()) i->SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
    // The pivot decides to which side the bubble grows: (0, 0) puts it to the right of its point
    // and (1, 0) to the left, with the picture mirrored to match.
    b->SetPivot(flip ? Vector2{0, 0} : Vector2{1, 0});
    // A pop still running from the last step would overwrite the start values set next.
    tw::Kill(b);
    b->SetLocalScale({0.1f, 0.1f, 0.1f});
    b->SetLocalRotation(-30);
    // Steps 1 and 2 end at normal size, the later ones at 1.25. In step 7 the bubble waits 1.5
    // seconds, small and tilted, before it pops.
    float to = index <= 2 ? 1.0f : 1.25f;
    float delay = index == 7 ? 1.5f : 0.0f;
    tw::DOScale(b, to, 0.26f).SetEase(tw::Ease::OutBack).SetDelay(delay);
    tw::DOLocalRotate(b, 0, 0.26f).SetEase(tw::Ease::OutBack).SetDelay(delay);
    StartBlink();
}

void Guide::StartBlink() {
    blink.Kill();
    blinkCount = 0;
    // Also keeps the modulo in the callback from dividing by zero.
    if (tipChildren.empty()) return;
    engine::Ref<Guide> self = this;
    blink = tw::NewSequence();
    // Lights one child of the tip at a time: with three children the order is 0, 1, 2, 0, each for
    // 0.125 seconds. The first change comes after one interval, not at once.
    blink.AppendInterval(kBlinkStep).AppendCallback([self] {
        Guide* p = self.get();
        if (!p) return;
        int n = int(p->tipChildren.size());
        for (int i = 0; i < n; ++i)
            if (auto* c = p->tipChildren[i].get()) c->SetActive(i == p->blinkCount % n);
        ++p->blinkCount;
    });
    // Loops without end, so Destroy and OnDestroy both have to kill it.
    blink.SetLoops(-1);
}

// Listeners hear that the tutorial is over before the base class takes the panel down.
void Guide::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    blink.Kill();
    Zelt::EventCenter::Broadcast(EventType::GuideOver);
    PanelBase::Destroy(panel, name);
}

void Guide::OnDestroy() {
    blink.Kill();
    PanelBase::OnDestroy();
}

// Has to run before a panel or template asks for either type by these names.
void RegisterLegacyGuide() {
    Zelt::PanelTypes::Register<Guide>("Guide");
    engine::ComponentRegistry::Register<Guide2>("Guide2");
}
