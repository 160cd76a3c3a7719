/*
 * Works out the UI scale factor and keeps the root canvases fitted to the screen. The scale comes
 * from a CanvasScaler, CanvasSize divides the screen by it, and FitToScreen writes that size into
 * the root rect. Canvases are found by walking the scene from its roots and sorting by order.
 * SetupCanvasRoot ties these together by building the standard layers, and it can be called again
 * on a scene that already has them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiProps.h"

namespace engine {

// --- CanvasScaler ---
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = Clamp01(m);
    uiprops::MarkChanged(this);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(kx, ky);
        case ScreenMatchMode::Shrink: return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Averaged in log space, so a screen twice as wide and half as high gives 1 at match 0.5.
    float lw = std::log2(kx), lh = std::log2(ky);
    return std::pow(2.0f, Lerp(lw, lh, match_));
}

}  // namespace engine

template <>
struct engine::EnumNames<engine::CanvasScaler::ScaleMode> {
    // The names stand in the order of the enumerators; keep both lists in step. An explicit
    // specialisation has to come before the first use that would instantiate the template, hence
    // its place ahead of Fields().
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct engine::EnumNames<engine::CanvasScaler::ScreenMatchMode> {
    static constexpr std::array names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

namespace engine {

// The list is built once, on the first call. The match value is clamped here as well, because the
// property writes match_ directly and not through its setter.
const PropertyList<CanvasScaler>& CanvasScaler::Fields() {
    static const PropertyList<CanvasScaler> list = PropertyList<CanvasScaler>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::match_, Clamp01)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    return list;
}
const PropertyListBase* CanvasScaler::Properties() const { return &Fields(); }


// --- Canvas ---
void Canvas::SetSortingOrder(int o) { sortingOrder_ = o; uiprops::MarkChanged(this); }

// The walk starts at the parent, so the canvas does not count itself. enabled() is not checked
// here, while CollectRootCanvases does check it.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Keeps overwriting root on the way up, so the outermost canvas wins; without a canvas above,
    // it is this one.
    Canvas* root = this;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

// Uses the scaler of this canvas's own root, whereas CanvasScaleFactor() picks one for the whole
// UI. The const_cast is there because rootCanvas() is not const; nothing is modified.
float Canvas::scaleFactor() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    auto* s = root->gameObject()->GetComponent<CanvasScaler>();
    return s ? s->ScaleFactorFor({float(Screen::width()), float(Screen::height())}) : 1;
}

namespace {
// Leaves a value that already matches unwritten, so refitting an unchanged rect does not call
// these setters.
template <class T>
void SetIfDifferent(RectTransform* rt, T (RectTransform::*get)() const, void (RectTransform::*set)(T), T v) {
    if (!((rt->*get)() == v)) (rt->*set)(v);
}
// A scene-root rect covering the screen in world units, lower-left corner at (0, 0).
void FitRootRect(RectTransform* rt) {
    Vector2 size = CanvasSize();
    SetIfDifferent(rt, &RectTransform::anchorMin, &RectTransform::SetAnchorMin, Vector2{0.5f, 0.5f});
    SetIfDifferent(rt, &RectTransform::anchorMax, &RectTransform::SetAnchorMax, Vector2{0.5f, 0.5f});
    SetIfDifferent(rt, &RectTransform::pivot, &RectTransform::SetPivot, Vector2{0.5f, 0.5f});
    SetIfDifferent(rt, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, size);
    // The pivot is the centre, so half the size puts the lower-left corner at the origin: a 1920 x
    // 1080 canvas sits at (960, 540).
    SetIfDifferent(rt, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, size / 2);
    if (!(rt->localScale() == Vector3{1, 1, 1})) rt->SetLocalScale({1, 1, 1});
    if (rt->localRotation() != 0) rt->SetLocalRotation(0);
}
}  // namespace

void Canvas::FitToScreen() {
    // A nested canvas keeps the rect it was given.
    if (!isRootCanvas()) return;
    RectTransform* rt = transform();
    GameObject* parent = gameObject()->parent();
    if (!parent) {
        FitRootRect(rt);
        return;
    }
    // Under a holder ("CanvasRoot"): the holder covers the screen and the canvas stretches over it.
    if (!parent->parent()) FitRootRect(parent->transform());
    // Reached with a holder at any depth, but a holder that has a parent itself keeps its own size
    // and only the canvas is stretched.
    SetIfDifferent(rt, &RectTransform::anchorMin, &RectTransform::SetAnchorMin, Vector2{0, 0});
    SetIfDifferent(rt, &RectTransform::anchorMax, &RectTransform::SetAnchorMax, Vector2{1, 1});
    SetIfDifferent(rt, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, Vector2{0, 0});
    SetIfDifferent(rt, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, Vector2{0, 0});
    if (!(rt->localScale() == Vector3{1, 1, 1})) rt->SetLocalScale({1, 1, 1});
    if (rt->localRotation() != 0) rt->SetLocalRotation(0);
}

void Canvas::Awake() { uiprops::MarkChanged(this); }

const PropertyList<Canvas>& Canvas::Fields() {
    static const PropertyList<Canvas> list = PropertyList<Canvas>().Field("sortingOrder", &Canvas::sortingOrder_);
    return list;
}
const PropertyListBase* Canvas::Properties() const { return &Fields(); }

// --- Canvas space ---
namespace {
// An inactive object hides its whole subtree. The search stops at the first enabled canvas on a
// branch, so canvases nested in it are not listed; a disabled one is passed over and its children
// are searched.
void CollectRootCanvases(GameObject* g, std::vector<Canvas*>& out) {
    if (!g->activeInHierarchy()) return;
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;
    }
    for (auto* ch : g->children()) CollectRootCanvases(ch, out);
}
}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    Scene* s = CurrentScene();
    if (!s) return out;
    for (auto* r : s->roots()) CollectRootCanvases(r, out);
    // The sort must be stable, since canvases of equal order are to stay in scene order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

float CanvasScaleFactor() {
    // Kept between calls to spare walking the scene. A new search runs only when the scaler is
    // gone or inactive, so a live one stays in use even if another canvas comes to sort first.
    static Ref<CanvasScaler> cached;
    Vector2 screen{float(Screen::width()), float(Screen::height())};
    CanvasScaler* s = cached.get();
    if (!s || !s->gameObject()->activeInHierarchy()) {
        cached.reset();
        auto canvases = RootCanvasesInDrawOrder();
        // Takes the first canvas in draw order that has a scaler, passing over those without one.
        for (auto* c : canvases)
            if (auto* sc = c->gameObject()->GetComponent<CanvasScaler>()) {
                cached = sc;
                break;
            }
        s = cached.get();
    }
    if (s) return s->ScaleFactorFor(screen);
    // A default scaler matches the width against 1920, so a 1280 x 720 screen gives 0.667.
    CanvasScaler defaults;
    return defaults.ScaleFactorFor(screen);
}

Vector2 ScreenToCanvas(Vector2 screenPixels) { return ScreenToWorld(screenPixels); }
Vector2 CanvasToScreen(Vector2 world) { return WorldToScreen(world); }

Vector2 CanvasSize() {
    float s = CanvasScaleFactor();
    // Keeps the divisions below away from zero.
    if (s <= 0) s = 1;
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

GameObject* SetupCanvasRoot() {
    Scene* scene = CurrentScene();
    GameObject* root = scene ? scene->FindRoot("CanvasRoot") : nullptr;
    if (!root) root = GameObject::Create("CanvasRoot");
    // On a first call no layer has a scaler yet, so this size may come from the defaults;
    // FitToScreen in the loop fits the holder again.
    FitRootRect(root->transform());
    for (int i = 0; i < 4; ++i) {
        GameObject* layer = root->Find(kCanvasLayers[i]);
        if (!layer) layer = GameObject::Create(kCanvasLayers[i], root);
        auto* canvas = layer->GetComponent<Canvas>();
        if (!canvas) canvas = layer->AddComponent<Canvas>();
        // Written on every call, so an order changed elsewhere goes back to the layer's index.
        canvas->SetSortingOrder(i);
        // The scaler has to be in place before FitToScreen, which sizes the holder by the scale
        // factor.
        if (!layer->GetComponent<CanvasScaler>()) layer->AddComponent<CanvasScaler>();
        if (i == 0) layer->tag = "UICanvas";
        canvas->FitToScreen();
    }
    return root;
}

}  // namespace engine
