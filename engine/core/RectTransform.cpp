/*
 * Computes a rect's size, position and matrices on demand from its anchors, pivot, offsets, scale
 * and rotation, walking up the parents each time and caching nothing. The setters store the local
 * values and end in Changed(), which stamps the rect from a shared clock and marks the scene.
 * Hierarchy calls are passed on to the owning GameObject, and the template list at the end reads
 * and writes the same members.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Properties.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::uint64_t g_rectClock = 1;  // one clock for every rect: a later change always reads as a larger version
std::function<void(RectTransform*)>& ForceHandler() {
    static std::function<void(RectTransform*)> h;
    return h;
}
}  // namespace

// Every write to a layout member must be followed by this call, or version() keeps its old value
// and the scene is not marked. A rect without a GameObject or scene still gets a new version.
void RectTransform::Changed() {
    version_ = ++g_rectClock;
    if (gameObject() && gameObject()->scene()) gameObject()->scene()->MarkChanged();
}

// The largest stamp among this rect and its ancestors, since a parent's change moves or resizes
// its children too. With stamps 5 here and 9 on the parent this gives 9; changing this rect next
// stamps it 10 or more, because the clock is shared.
std::uint64_t RectTransform::version() const {
    std::uint64_t v = version_;
    for (auto* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
    return v;
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Changed(); }
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; Changed(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; Changed(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Changed(); }

// Recurses through rect() up to the root. A root has no parent size, so its own size is its
// sizeDelta alone.
Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parent();
    return p ? p->rect().size() : Vector2{};
}

// The point, in the parent's space, that anchoredPosition is measured from: the pivot's place
// between the two anchors. For a parent 200 wide with pivot 0.5, pr.x is -100; anchors 0 and 1
// with pivot 0.5 here give x = -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parent();
    Rect pr = p ? p->rect() : Rect{};
    Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

// Local space has its origin at the pivot, so x and y are usually negative. Anchors 0 to 1 in a
// parent 200 wide with sizeDelta -20 give width 180, and pivot 0.5 puts x at -90.
Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    float w = (anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}
// Moves the min corner and holds the max corner still: the size shrinks by d and the position
// takes the share of d beyond the pivot. With size 100, pivot 0.5 and position 0, moving the
// offset from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2::Scale(d, Vector2{1 - pivot_.x, 1 - pivot_.y});
    Changed();
}
// The mirror case: the size grows by d, and shifting by d times the pivot keeps offsetMin where it
// was.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vector2::Scale(d, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    Vector2 ps = ParentSize();
    // Inverts the formula in rect(): the part that the anchors already stretch over is taken off
    // the wanted size.
    if (axis == 0) sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

// Edges are 0 left, 1 right, 2 top and 3 bottom; other values are ignored. Both anchors on that
// axis collapse onto the edge, so sizeDelta becomes the size itself.
void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
    if (edge < 0 || edge > 3) return;
    const bool vertical = edge == 2 || edge == 3;
    const bool fromEnd = edge == 1 || edge == 2;  // right or top
    float anchor = fromEnd ? 1.0f : 0.0f;
    float& amin = vertical ? anchorMin_.y : anchorMin_.x;
    float& amax = vertical ? anchorMax_.y : anchorMax_.x;
    float& sd = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& ap = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    float pv = vertical ? pivot_.y : pivot_.x;
    amin = amax = anchor;
    sd = size;
    // Places the pivot so that the near side lies inset away from the edge. From the right with
    // inset 10, size 100 and pivot 0.5 this is -10 - 50 = -60, so the rect spans -110 to -10.
    ap = fromEnd ? -inset - size * (1 - pv) : inset + size * pv;
    Changed();
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

// Stores the position relative to the anchor reference, so anchors, pivot and parent size must be
// set first; changing them later moves the rect.
void RectTransform::SetLocalPosition(Vector3 p) {
    anchoredPosition_ = p.xy() - AnchorReference();
    localZ_ = p.z;
    Changed();
}

void RectTransform::SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }
void RectTransform::SetLocalRotation(float degrees) { rotation_ = WrapAngle(degrees); Changed(); }

Matrix2D RectTransform::localToWorld() const {
    Vector3 lp = localPosition();
    Matrix2D local = Matrix2D::TRS(lp.xy(), rotation_, {localScale_.x, localScale_.y});
    // A zero x or y scale flattens the rect to a line or point, which has no inverse.
    if (localScale_.x == 0 || localScale_.y == 0) local.invertible = false;
    RectTransform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Matrix2D RectTransform::worldToLocal() const { return localToWorld().Inverse(); }

Vector3 RectTransform::position() const {
    Matrix2D m = localToWorld();
    float z = localZ_;
    for (auto* p = parent(); p; p = p->parent()) z += p->localZ_;
    return {m.tx, m.ty, z};
}

void RectTransform::SetPosition(Vector3 p) {
    RectTransform* par = parent();
    Vector2 local = p.xy();
    float z = p.z;
    if (par) {
        // When the parent's matrix cannot be inverted, the given x and y are used as local ones
        // unchanged.
        Matrix2D inv = par->localToWorld().Inverse();
        if (inv.invertible) local = inv.Apply(p.xy());
        z -= par->position().z;
    }
    SetLocalPosition({local.x, local.y, z});
}

// Adds up the angles along the parents, without regard to mirroring by negative scales.
float RectTransform::rotation() const {
    float r = rotation_;
    for (auto* p = parent(); p; p = p->parent()) r += p->rotation_;
    return WrapAngle(r);
}

Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    for (auto* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

// Order is min corner, (xMin, yMax), max corner, (xMax, yMin); GetWorldCorners keeps it.
std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix2D m = localToWorld();
    for (auto& v : c) v = m.Apply(v);
    return c;
}

void RectTransform::ForceUpdateRectTransforms() {
    // Does nothing until a handler has been set.
    if (auto& h = ForceHandler()) h(this);
}
void RectTransform::SetForceUpdateHandler(std::function<void(RectTransform*)> handler) {
    ForceHandler() = std::move(handler);
}

// --- Hierarchy shortcuts ---
RectTransform* RectTransform::parent() const {
    GameObject* g = gameObject();
    // Null for a root and for a rect without a GameObject, which ends the upward walks.
    return g && g->parent() ? g->parent()->transform() : nullptr;
}
void RectTransform::SetParent(RectTransform* parent, bool keepWorld) {
    if (gameObject()) gameObject()->SetParent(parent ? parent->gameObject() : nullptr, keepWorld);
}
int RectTransform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }
RectTransform* RectTransform::GetChild(int index) const {
    GameObject* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}
RectTransform* RectTransform::Find(std::string_view path) const {
    GameObject* c = gameObject() ? gameObject()->Find(path) : nullptr;
    return c ? c->transform() : nullptr;
}
int RectTransform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }
void RectTransform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    if (gameObject()) gameObject()->SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    if (gameObject()) gameObject()->SetAsFirstSibling();
}

// --- Template properties ---
const PropertyList<RectTransform>& RectTransform::Fields() {
    static const PropertyList<RectTransform> list =
        PropertyList<RectTransform>()
            .Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_)
            .Custom(
                "scale",
                [](const RectTransform& r, nlohmann::json& out, const TemplateContext&) {
                    out["scale"] = nlohmann::json::array({r.localScale_.x, r.localScale_.y, r.localScale_.z});
                },
                // A number scales uniformly; [x, y] keeps z at 1.
                [](RectTransform& r, const nlohmann::json& in, TemplateContext&) {
                    auto it = in.find("scale");
                    if (it == in.end()) return;
                    const auto& s = *it;
                    if (s.is_number()) {
                        float u = s.get<float>();
                        r.localScale_ = {u, u, u};
                    } else if (s.is_array() && s.size() >= 2 && s[0].is_number() && s[1].is_number()) {
                        // [2, 3] gives (2, 3, 1); a value of any other shape leaves the scale as
                        // it was.
                        float z = s.size() >= 3 && s[2].is_number() ? s[2].get<float>() : 1.0f;
                        r.localScale_ = {s[0].get<float>(), s[1].get<float>(), z};
                    }
                })
            .Field("rotation", &RectTransform::rotation_, WrapAngle)
            .FieldUnless("z", &RectTransform::localZ_, 0.0f)
            .Then([](RectTransform& r) { r.Changed(); });
    return list;
}
const PropertyListBase* RectTransform::Properties() const { return &Fields(); }

}  // namespace engine
