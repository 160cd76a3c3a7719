/*
 * Draws attention to a target element with a circular or rectangular spotlight that closes in on
 * it. SetTarget stores the target, binds the parent's GuideMask and calls RefreshMask, which
 * writes the centre and a starting size reaching the canvas corners; Update then eases that size
 * towards the target's own. The sizes are kept in the local space of the canvas tagged "UICanvas"
 * and passed on through the image's material. The target must be stored first, because both later
 * steps read it.
 */
#include "tutorial/overlay/GuidanceControllers.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tutorial/overlay/GuideMask.h"

using engine::Vector2;

namespace guidance {

namespace {
// Searches depth first, a parent before its children. An inactive object ends its branch, so
// nothing below it is found.
engine::GameObject* FindTagged(engine::GameObject* g, std::string_view tag) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->tag == tag) return g;
    for (auto* c : g->children())
        if (auto* f = FindTagged(c, tag)) return f;
    return nullptr;
}
}  // namespace

engine::Canvas* TaggedCanvas() {
    engine::Scene* scene = engine::CurrentScene();
    if (!scene) return nullptr;
    // The first active object with the tag decides the result, even if it carries no Canvas.
    for (auto* root : scene->roots())
        if (auto* g = FindTagged(root, "UICanvas")) return g->GetComponent<engine::Canvas>();
    return nullptr;
}

Vector2 ScreenToCanvasLocal(engine::Canvas* canvas, Vector2 world) {
    // With no canvas the point stays in world units, so measuring still works, unconverted.
    if (!canvas) return world;
    return canvas->transform()->worldToLocal().Apply(world);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values but never falls below 1e-5: around 500 it is 0.0005, and
    // below 10 the fixed floor applies.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

}  // namespace guidance

bool SpotlightBase::BindMask() {
    // Done before the checks, so the spotlight's image stops catching pointer hits even when no
    // mask is bound.
    if (auto* img = gameObject()->GetComponent<engine::Image>()) img->SetRaycastTarget(false);
    engine::GameObject* parent = gameObject()->parent();
    guideMask_ = parent ? parent->GetComponent<GuideMask>() : nullptr;
    GuideMask* mask = guideMask_.get();
    if (!mask || !target) return false;
    mask->Init();
    mask->Play(target.get());
    return true;
}

engine::Material* SpotlightBase::OwnMaterial() {
    // The first call gives the image a material of its own, so that writing the spotlight's values
    // does not change one shared with other images. Later calls return the same material; without
    // an Image the result is null.
    if (!material_) {
        auto* img = gameObject()->GetComponent<engine::Image>();
        if (!img) return nullptr;
        material_ = std::make_shared<engine::Material>();
        // Copies only the parameter part of the image's current material, so its existing colours
        // and floats carry over.
        if (auto& m = img->material()) static_cast<engine::MaterialParams&>(*material_) = *m;
        material_->name = "GuideSpotlight";
        img->SetMaterial(material_);
    }
    return material_.get();
}

void SpotlightBase::MaterialChanged() {
    if (auto* img = gameObject()->GetComponent<engine::Image>()) img->SetVerticesDirty();
}

// Fills `out` with the target's corners and, unless it is null, `canvasOut` with the canvas's.
// Index 0 is bottom left, 1 top left, 2 top right and 3 bottom right. Without a target it returns
// false and writes neither array.
bool SpotlightBase::Corners(Vector2 out[4], Vector2 canvasOut[4]) {
    engine::RectTransform* t = target.get();
    if (!t) return false;
    engine::Canvas* canvas = guidance::TaggedCanvas();
    auto c = t->GetWorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = guidance::ScreenToCanvasLocal(canvas, c[std::size_t(i)]);
    if (canvasOut) {
        // With no tagged canvas the target's own corners stand in for the canvas's.
        auto cc = canvas ? canvas->transform()->GetWorldCorners() : c;
        for (int i = 0; i < 4; ++i) canvasOut[i] = guidance::ScreenToCanvasLocal(canvas, cc[std::size_t(i)]);
    }
    return true;
}

void SpotlightBase::SetCenter(Vector2 centre) {
    centre_ = centre;
    if (auto* m = OwnMaterial()) m->colors["_Center"] = engine::Color{centre.x, centre.y, 0, 0};
}

namespace {
// The target's centre: the middle of its bottom edge across and of its left edge up (world corners).
Vector2 TargetCentre(engine::RectTransform* t, engine::Canvas* canvas) {
    auto c = t->GetWorldCorners();
    // With corners 0 at (100, 200), 3 at (300, 200) and 1 at (100, 260), the middle is (200, 230),
    // which is then converted to canvas space.
    Vector2 mid{c[0].x + (c[3].x - c[0].x) / 2, c[0].y + (c[1].y - c[0].y) / 2};
    return guidance::ScreenToCanvasLocal(canvas, mid);
}
}  // namespace

void CircleGuidanceController::SetTarget(engine::RectTransform* t) {
    target = t;
    BindGuideMask();
    RefreshMask();
}

void CircleGuidanceController::BindGuideMask() {
    // A failed binding is only logged; SetTarget still goes on to RefreshMask.
    if (!BindMask()) engine::Log::Error("_guideMask为Null");
}

void CircleGuidanceController::RefreshMask() {
    engine::RectTransform* t = target.get();
    if (!t) return;
    Vector2 l[4], canvasCorners[4];
    Corners(l, canvasCorners);
    // A radius of 0 is replaced by half the target's diagonal, so the circle encloses the whole
    // rect: a 60 by 80 target gives 100 / 2 = 50.
    if (radius_ == 0) radius_ = Vector2::Distance(l[0], l[2]) / 2;
    Vector2 centre = TargetCentre(t, guidance::TaggedCanvas());
    SetCenter(centre);
    // Starting at the farthest canvas corner makes the circle cover the whole canvas at first. On
    // an 800 by 600 canvas with the target in the middle that is 500.
    for (auto& cc : canvasCorners) current_ = std::max(current_, Vector2::Distance(cc, centre));
    if (auto* m = OwnMaterial()) m->floats["_Slider"] = current_;
    MaterialChanged();
}

void CircleGuidanceController::Update() {
    float next = engine::SmoothDamp(current_, radius_, velocity_, kSmoothTime, engine::Time::deltaTime());
    // Once a step is too small to matter, the material and the image's vertices are left alone.
    if (guidance::Approximately(next, current_)) return;
    current_ = next;
    if (auto* m = OwnMaterial()) m->floats["_Slider"] = current_;
    MaterialChanged();
}

void RectGuidanceController::SetTarget(engine::RectTransform* t) {
    target = t;
    BindGuideMask();
    RefreshMask();
}

Vector2 RectGuidanceController::MeasureTarget() {
    Vector2 l[4];
    if (!Corners(l, nullptr)) return half_;
    // Half the width and half the height, so a 200 by 60 target gives (100, 30).
    half_ = {Vector2::Distance(l[0], l[3]) / 2, Vector2::Distance(l[0], l[1]) / 2};
    return half_;
}

void RectGuidanceController::RefreshMask() {
    engine::RectTransform* t = target.get();
    if (!t) return;
    MeasureTarget();
    Vector2 l[4], canvasCorners[4];
    Corners(l, canvasCorners);
    Vector2 centre = TargetCentre(t, guidance::TaggedCanvas());
    SetCenter(centre);
    // These are distances to opposite corners, not along one axis, so they are at least as large
    // as the reach needed to each side and the rectangle starts out covering the canvas.
    current_.x = std::max({current_.x, Vector2::Distance(canvasCorners[0], centre), Vector2::Distance(canvasCorners[2], centre)});
    current_.y = std::max({current_.y, Vector2::Distance(canvasCorners[1], centre), Vector2::Distance(canvasCorners[3], centre)});
    if (auto* m = OwnMaterial()) {
        m->floats["_SliderX"] = current_.x;
        m->floats["_SliderY"] = current_.y;
    }
    MaterialChanged();
}

void RectGuidanceController::Update() {
    if (!target) return;
    // Measured again at each update, so the rectangle follows a target that changes size; the
    // centre is written only by RefreshMask.
    MeasureTarget();
    float dt = engine::Time::deltaTime();
    float nx = engine::SmoothDamp(current_.x, half_.x, velocity_.x, kSmoothTime, dt);
    float ny = engine::SmoothDamp(current_.y, half_.y, velocity_.y, kSmoothTime, dt);
    bool changed = false;
    engine::Material* m = OwnMaterial();
    // The axes settle separately: one can stop while the other still moves, and a single
    // MaterialChanged serves both.
    if (!guidance::Approximately(nx, current_.x)) {
        current_.x = nx;
        if (m) m->floats["_SliderX"] = nx;
        changed = true;
    }
    if (!guidance::Approximately(ny, current_.y)) {
        current_.y = ny;
        if (m) m->floats["_SliderY"] = ny;
        changed = true;
    }
    if (changed) MaterialChanged();
}
