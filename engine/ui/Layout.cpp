/*
 * Sizes and places UI objects by what their contents ask for. UpdateLayoutIfNeeded fits the root
 * canvases and, when a change was requested or the scene differs from the last pass, rebuilds the
 * topmost objects that carry a layout controller. A rebuild finishes the widths before it starts
 * on the heights; for each axis it gathers sizes from the children up and then applies them from
 * the parents down. Groups keep their child list and totals from the gathering step for the
 * applying step, so the steps can't be reordered. Results are written to the children's
 * RectTransforms.
 */
#include "engine/ui/Layout.h"

#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {
// Throughout the layout code axis 0 is x and width, axis 1 is y and height.
float AxisOf(Vector2 v, int a) { return a == 0 ? v.x : v.y; }

// A disabled ignorer has no effect; one enabled component that asks to be ignored is enough.
bool IgnoresLayout(const GameObject* g) {
    for (auto& c : g->components())
        if (auto* ig = dynamic_cast<const ILayoutIgnorer*>(c.get()); ig && c->enabled() && ig->ignoreLayout()) return true;
    return false;
}

// Asks the active layout elements on one object for a value. The highest priority wins, and among
// equals the largest value. Priority 0 elements giving 50 and 80 yield 80; add a priority 1
// element giving 30 and the result is 30.
template <class Getter>
float GetLayoutProperty(const RectTransform* rect, Getter get, float defaultValue) {
    if (!rect || !rect->gameObject()) return defaultValue;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float prop = get(*e);
        // A negative value means "not set". It is skipped before maxPriority is raised, so a
        // high-priority element that leaves this property open does not hide the lower ones.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// The four steps of a layout pass over a subtree.
void CalcInput(GameObject* g, int axis) {
    if (!g->activeInHierarchy()) return;
    for (auto* ch : g->children()) CalcInput(ch, axis);  // children first: groups total them
    for (auto& c : g->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        if (axis == 0) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}
// Applies sizes for one axis from the top down. On one object the self controllers run first,
// since they change the object's own rect, which its group then divides among the children. The
// children come last because they read the sizes just given to them.
void SetLayout(GameObject* g, int axis) {
    if (!g->activeInHierarchy()) return;
    for (int pass = 0; pass < 2; ++pass)  // self controllers (fitters) first
        for (auto& c : g->components()) {
            auto* ctl = dynamic_cast<ILayoutController*>(c.get());
            if (!ctl || !c->isActiveAndEnabled() || ctl->isSelfController() != (pass == 0)) continue;
            if (axis == 0) ctl->SetLayoutHorizontal();
            else ctl->SetLayoutVertical();
        }
    for (auto* ch : g->children()) SetLayout(ch, axis);
}
// Widths must be final before heights are gathered: a flexible grid, for example, counts its
// columns from its width and gets its rows, and so its height, from that.
void RebuildSubtree(GameObject* g) {
    CalcInput(g, 0);
    SetLayout(g, 0);
    CalcInput(g, 1);
    SetLayout(g, 1);
}

// The objects whose subtrees need a pass: those with a layout controller (nested ones are covered by theirs).
void CollectLayoutRoots(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    for (auto& c : g->components())
        if (dynamic_cast<ILayoutController*>(c.get()) && c->enabled()) {
            out.push_back(g);
            // Doesn't go deeper, because RebuildSubtree on this object walks down to the nested
            // groups; adding them too would lay them out twice.
            return;
        }
    for (auto* ch : g->children()) CollectLayoutRoots(ch, out);
}

// What the last pass covered, and whether another is due. One instance serves the whole program.
struct PassState {
    // Only compared with the current scene, not followed, to notice a scene change.
    const Scene* scene = nullptr;
    std::uint64_t counter = 0;
    // Starts true so that the first call with a scene runs a pass.
    bool requested = true;
    // Set for the length of a pass so that a nested call returns at once.
    bool running = false;
};
// A function-local static is built on first use, so a request may come in before this file's other
// statics are set up.
PassState& Pass() {
    static PassState p;
    return p;
}
}  // namespace

namespace LayoutUtility {
float GetMinSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}
// The preferred size is never below the minimum: with a minimum of 100 and a preferred 60 the
// result is 100. The groups rely on this when they clamp between the two.
float GetPreferredSize(const RectTransform* r, int axis) {
    float pref = axis == 0 ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(r, axis), pref);
}
float GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Rebuilds one subtree right away. It neither clears a pending request nor updates the recorded
// counter, so the regular pass still runs if it is due.
void ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    RebuildSubtree(rect->gameObject());
}

// The rect is not used: a request covers the layout roots under all root canvases. Several
// requests before the next update cost one pass.
void MarkLayoutForRebuild(RectTransform*) { Pass().requested = true; }

void UpdateLayoutIfNeeded() {
    PassState& p = Pass();
    Scene* s = CurrentScene();
    if (!s || p.running) return;
    p.running = true;
    auto canvases = RootCanvasesInDrawOrder();
    // Runs on each call, even when no pass is due, and before the rebuild, so that groups measure
    // against the fitted canvases.
    for (auto* c : canvases) c->FitToScreen();
    // The counter is compared as well as the flag, so a structure change that moves it leads to a
    // pass without a call to MarkLayoutForRebuild.
    if (p.requested || p.scene != s || p.counter != s->structureCounter()) {
        std::vector<GameObject*> roots;
        for (auto* c : canvases) CollectLayoutRoots(c->gameObject(), roots);
        for (auto* g : roots) RebuildSubtree(g);
        // Cleared after the rebuild, so requests raised by the pass itself don't start another one
        // on the next call. The counter is likewise read afterwards.
        p.requested = false;
        p.scene = s;
        p.counter = s->structureCounter();
    }
    p.running = false;
}
}  // namespace LayoutRebuilder

// --- LayoutElement ---
void LayoutElement::SetDirty() {
    uiprops::MarkChanged(this);
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

// The fields bind the members directly; the closing hook calls SetDirty so that loaded values lead
// to a layout pass.
const PropertyList<LayoutElement>& LayoutElement::Fields() {
    static const PropertyList<LayoutElement> list = PropertyList<LayoutElement>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayoutValue)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority)
        .Then([](LayoutElement& e) { e.SetDirty(); });
    return list;
}
const PropertyListBase* LayoutElement::Properties() const { return &Fields(); }


// --- LayoutGroup ---
void LayoutGroup::SetDirty() {
    uiprops::MarkChanged(this);
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

// Collects the children to arrange, once per pass. The later steps of both axes use this list, so
// derived groups must call this version before they compute totals.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (auto* ch : gameObject()->children())
        if (ch->activeInHierarchy() && !IgnoresLayout(ch)) rectChildren_.push_back(ch->transform());
}

// The groups here pass totals that include their padding, while GetStartOffset takes a size
// without it, so callers subtract the padding in between.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// The alignment number is read as a cell of a 3 by 3 table, row by row. Value 5 is column 2 and
// row 1, which gives 1.0 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Returns where the content starts, measured from the left or top edge. With width 300, padding of
// 10 on both sides, content of 200 and centre alignment, the surplus is 80 and the start is 10 +
// 40 = 50. If the content is too large the surplus is negative, and centred content sticks out on
// both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = AxisOf(transform()->rect().size(), axis);
    float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children are anchored to the group's top-left corner; `pos` is measured from that corner inwards.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (!child) return;
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    // Both anchors meet at one point on this axis, which makes sizeDelta equal to the size itself.
    // The other axis keeps its anchors.
    if (axis == 0) { amin.x = 0; amax.x = 0; } else { amin.y = 1; amax.y = 1; }
    // Here and below a setter is called only when the value differs, so repeating an unchanged
    // layout writes nothing.
    if (!(child->anchorMin() == amin)) child->SetAnchorMin(amin);
    if (!(child->anchorMax() == amax)) child->SetAnchorMax(amax);
    Vector2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    if (!(child->sizeDelta() == sd)) child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    // The anchored position refers to the pivot, so the part of the scaled size before it is
    // added. For pos 10, size 100, pivot 0.5 and scale 1, x becomes 60. On the y axis, which
    // points up while pos runs down, the same numbers give -60.
    float pv = AxisOf(child->pivot(), axis);
    (axis == 0 ? ap.x : ap.y) = axis == 0 ? pos + size * pv * scaleFactor : -pos - size * (1 - pv) * scaleFactor;
    if (!(child->anchoredPosition() == ap)) child->SetAnchoredPosition(ap);
}

// Moves the child and keeps its current sizeDelta as the size; used for children whose size the
// group does not control.
void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, AxisOf(child->sizeDelta(), axis), scaleFactor);
}

const PropertyList<LayoutGroup>& LayoutGroup::Fields() {
    static const PropertyList<LayoutGroup> list = PropertyList<LayoutGroup>()
        .Custom(
            "padding",
            [](const LayoutGroup& g, nlohmann::json& out, const TemplateContext&) {
                // Written as an array in the order left, right, top, bottom; reading also takes an
                // object with named sides.
                out["padding"] = {g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
            },
            [](LayoutGroup& g, const nlohmann::json& in, TemplateContext&) {
                auto it = in.find("padding");
                if (it == in.end()) return;
                // An array must hold exactly four numbers. With another length or type of entry
                // the padding stays as it was.
                if (it->is_array() && it->size() == 4 &&
                    std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
                    g.padding = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
                } else if (it->is_object()) {
                    uiprops::Read(*it, "left", g.padding.left);
                    uiprops::Read(*it, "right", g.padding.right);
                    uiprops::Read(*it, "top", g.padding.top);
                    uiprops::Read(*it, "bottom", g.padding.bottom);
                }
            })
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Then([](LayoutGroup& g) { g.SetDirty(); });
    return list;
}
const PropertyListBase* LayoutGroup::Properties() const { return &Fields(); }


// --- Horizontal / vertical ---
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it neither shrinks nor asks for extra room.
    if (!controlSize) {
        min = AxisOf(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives a weight of at least 1: children with flexible sizes 0 and 3 share
    // the spare room 1 to 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds up the children's wishes for one axis. Along the stacking direction sizes are summed;
// across it the largest child decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = float(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction, that is, height in a horizontal group
    // or width in a vertical one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& kids = rectChildren();
    for (auto* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Scaled sizes are counted because that is the room the child takes up on screen.
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s; preferred *= s; flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, and the last one is not a gap. Three children of
    // 50 with spacing 10 and padding of 20 in total give 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !kids.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = AxisOf(transform()->rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float innerSize = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
    // A copy, so that reversing changes only the placement and leaves the stored child list in its
    // order.
    std::vector<RectTransform*> kids = rectChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    auto scaleOf = [&](RectTransform* c) { return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.0f; };

    if (alongOtherAxis) {
        for (auto* child : kids) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float s = scaleOf(child);
            // The child fills the inner space up to its preferred size, or beyond it when it is
            // flexible. With 200 inside, a minimum of 50 and a preferred 120, it gets 120 if rigid
            // and 200 if flexible.
            float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * s);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, s);
            } else {
                // The child keeps its own size and is aligned inside the room set aside for it: 80
                // wide in 200 and centred, it moves in by 60.
                float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildPositionAlongAxis(child, axis, start + offsetInCell, s);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Room beyond the preferred total either shifts the whole row by the alignment, if no child is
    // flexible, or is shared by weight. With 400 available, 300 preferred and weights 1 and 3, the
    // multiplier is 25 and the children gain 25 and 75.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - float(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total the children shrink together: with a minimum of 100, a preferred
    // 300 and a size of 200, each sits halfway between its two sizes. Equal totals skip the
    // division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (auto* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float s = scaleOf(child);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, s);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, s);
        }
        // Advances by the size on screen: 100 at scale 0.5 with spacing 10 moves on by 60.
        pos += childSize * s + spacing;
    }
}

const PropertyList<HorizontalOrVerticalLayoutGroup>& HorizontalOrVerticalLayoutGroup::Fields() {
    // Starts from LayoutGroup's list, which brings in padding and childAlignment.
    static const PropertyList<HorizontalOrVerticalLayoutGroup> list = PropertyList<HorizontalOrVerticalLayoutGroup>(LayoutGroup::Fields())
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    return list;
}
const PropertyListBase* HorizontalOrVerticalLayoutGroup::Properties() const { return &Fields(); }


void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it fills the child list that CalcAlongAxis reads.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Width lies across a vertical stack, so this yields the widest child rather than a sum.
    CalcAlongAxis(0, true);
}

// --- Grid ---
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = int(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to hold the last, partly filled column: 7 children in 3 rows need 3 columns.
        // The small subtraction keeps a rounding error in the quotient from adding a column.
        minColumns = preferredColumns = int(std::ceil(float(n) / float(std::max(1, constraintCount)) - 0.001f));
    } else {
        // Without a constraint the grid can shrink to one column and prefers a roughly square
        // shape: 10 children ask for 4 columns.
        minColumns = 1;
        preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    float h = float(padding.horizontal());
    // There is one gap fewer than there are columns: 3 columns of 100 with spacing 10 take 320
    // plus padding. The flexible size of -1 counts as "not set".
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = int(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(n) / float(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        // The width is final by now, as the horizontal steps ran first. One spacing is added
        // because the last column has none: 320 with cells of 100 and spacing 10 gives 330 / 110 =
        // 3 columns. The 0.001 lets an exact fit count in spite of rounding.
        float width = transform()->rect().width;
        int cellCountX = std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(n) / float(cellCountX)));
    }
    float minSpace = float(padding.vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& kids = rectChildren();
    int n = int(kids.size());
    if (axis == 0) {
        // Sizes first; positions are set in the vertical pass, once both sizes are known.
        for (auto* c : kids) {
            Vector2 amin{0, 1}, amax{0, 1};
            if (!(c->anchorMin() == amin)) c->SetAnchorMin(amin);
            if (!(c->anchorMax() == amax)) c->SetAnchorMax(amax);
            if (!(c->sizeDelta() == cellSize)) c->SetSizeDelta(cellSize);
        }
        return;
    }
    // Nothing to place, and with no children the clamps below would get an upper bound under 1.
    if (n == 0) return;
    Rect r = transform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Whole-number rounding up: 7 children in 3 columns give 2 full rows and one more.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take up no room would divide by zero or give a negative count, so an
        // unlimited number is assumed; the used count is cut to the number of children below.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, int(std::floor((height - float(padding.vertical()) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // The corner number splits into two flags: the remainder says right, the quotient says bottom.
    // LowerLeft is 2 and gives x 0, y 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // cellsPerMainAxis is where a line wraps; actualX and actualY are the cells used for
    // alignment. Two children in room for five columns count as 2, so a centred grid centres those
    // two rather than the empty cells.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, int(std::ceil(float(n) / float(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, int(std::ceil(float(n) / float(cellsPerMainAxis))));
    }
    // The size of the used block without padding, as GetStartOffset expects.
    Vector2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                     float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With 3 cells per line, child 5 lands in column 2 of row 1 when rows fill first, and in
        // row 2 of column 1 when columns do.
        if (startAxis == Axis::Horizontal) { px = i % cellsPerMainAxis; py = i / cellsPerMainAxis; }
        else { px = i / cellsPerMainAxis; py = i % cellsPerMainAxis; }
        // Filling from the right or the bottom mirrors the index within the used cells: with 3
        // columns, column 0 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // The vertical pass sets the position on both axes, because the horizontal pass wrote only
        // anchors and sizes.
        SetChildAlongAxis(kids[i], 0, start.x + (cellSize.x + spacing.x) * float(px), cellSize.x);
        SetChildAlongAxis(kids[i], 1, start.y + (cellSize.y + spacing.y) * float(py), cellSize.y);
    }
}

}  // namespace engine

// Keep this order: SetCellsAlongAxis works out right and bottom from the corner's number.
template <>
struct engine::EnumNames<engine::GridLayoutGroup::Corner> {
    static constexpr std::array names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct engine::EnumNames<engine::GridLayoutGroup::Axis> {
    static constexpr std::array names{"Horizontal", "Vertical"};
};
template <>
struct engine::EnumNames<engine::GridLayoutGroup::Constraint> {
    static constexpr std::array names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

namespace engine {

// A count below 1 is raised to 1 on loading; the layout steps apply the same floor when they use
// it.
const PropertyList<GridLayoutGroup>& GridLayoutGroup::Fields() {
    static const PropertyList<GridLayoutGroup> list = PropertyList<GridLayoutGroup>(LayoutGroup::Fields())
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount, [](int n) { return std::max(1, n); });
    return list;
}
const PropertyListBase* GridLayoutGroup::Properties() const { return &Fields(); }


// --- ContentSizeFitter ---
void ContentSizeFitter::OnEnable() {
    uiprops::MarkChanged(this);
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

// Sizes the object by the wishes of the layout elements on it, such as a group. Those must be
// gathered for this axis beforehand, as RebuildSubtree does.
void ContentSizeFitter::HandleSelfFitting(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = transform();
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // Differences up to 0.0001 are ignored, so rounding noise doesn't rewrite the rect on each
    // pass.
    if (std::fabs(AxisOf(rt->rect().size(), axis) - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine

// Same order as the fit modes, and placed before Fields(), which binds two members of this type.
template <>
struct engine::EnumNames<engine::ContentSizeFitter::FitMode> {
    static constexpr std::array names{"Unconstrained", "MinSize", "PreferredSize"};
};

namespace engine {

const PropertyList<ContentSizeFitter>& ContentSizeFitter::Fields() {
    static const PropertyList<ContentSizeFitter> list = PropertyList<ContentSizeFitter>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    return list;
}
const PropertyListBase* ContentSizeFitter::Properties() const { return &Fields(); }


}  // namespace engine
