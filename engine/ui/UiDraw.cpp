/*
 * Walks the canvases and paints each object before its children, so children appear on top. DrawUi
 * and DrawSubtree first settle layout, because clip rects and graphics depend on final rects, then
 * hand over to the recursive DrawObject. Alpha, clip and mask are stacks on the painter, and each
 * push must be matched by a pop.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
void DrawObject(Painter& painter, const GameObject* g) {
    if (!g->activeInHierarchy()) return;
    float alpha = 1;
    bool clip = false;
    Graphic* maskGraphic = nullptr;
    bool showMaskGraphic = true;
    // Enabled groups on one object multiply: 0.5 and 0.5 give 0.25. The painter carries the result
    // down to the children.
    for (auto& c : g->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(comp)) alpha *= group->alpha();
    }
    // A fully transparent group draws nothing below it.
    if (alpha <= 0) return;
    if (alpha < 1) painter.PushAlpha(alpha);
    if (auto* rm = g->GetComponent<RectMask2D>(); rm && rm->enabled()) {
        painter.PushClipRect(rm->WorldClipRect());
        clip = true;
    }
    if (auto* mask = g->GetComponent<Mask>(); mask && mask->enabled()) {
        if (Graphic* mg = g->GetComponent<Graphic>(); mg && mg->enabled()) {
            maskGraphic = mg;
            showMaskGraphic = mask->showMaskGraphic();
            // The graphic's shape goes into the mask here; the loop below draws it again as a
            // visible picture only if showMaskGraphic is set.
            painter.BeginMask();
            mg->Draw(painter);
            painter.EndMask();
        }
    }
    for (auto& c : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled()) continue;
        if (graphic == maskGraphic && !showMaskGraphic) continue;
        if (graphic->drawColor().a <= 0 && !dynamic_cast<const IMeshModifier*>(graphic)) continue;
        graphic->Draw(painter);
    }
    for (auto* ch : g->children()) DrawObject(painter, ch);
    // The pops run in the reverse order of the pushes, after the children, so that the effects
    // cover the whole subtree and do not reach siblings.
    if (maskGraphic) painter.PopMask();
    if (clip) painter.PopClipRect();
    if (alpha < 1) painter.PopAlpha();
}
}  // namespace

void DrawUi(Painter& painter) {
    LayoutRebuilder::UpdateLayoutIfNeeded();
    for (Canvas* c : RootCanvasesInDrawOrder()) DrawObject(painter, c->gameObject());
}

void DrawSubtree(Painter& painter, const GameObject* root) {
    if (!root) return;
    LayoutRebuilder::UpdateLayoutIfNeeded();
    // Groups above the subtree still fade it, as they do on screen.
    float alpha = 1;
    // Starts at the parent because DrawObject applies the root's own groups; counting them here
    // would fade the root twice.
    for (const GameObject* g = root->parent(); g; g = g->parent())
        for (auto* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled()) alpha *= cg->alpha();
    if (alpha < 1) painter.PushAlpha(alpha);
    DrawObject(painter, root);
    if (alpha < 1) painter.PopAlpha();
}

}  // namespace engine
