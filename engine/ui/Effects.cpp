/*
 * Draws shadows and outlines by rewriting a graphic's local-space mesh just before it is painted.
 * ModifyMesh appends offset, recoloured copies and then the untouched original to a fresh mesh,
 * which replaces the one passed in. Setters and template loading both end in Changed, so an edit
 * is reported either way.
 */
#include "engine/ui/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiProps.h"

namespace engine {

void Shadow::Changed() { uiprops::MarkChanged(this); }
void Shadow::SetEffectColor(Color c) { effectColor_ = c; Changed(); }
void Shadow::SetEffectDistance(Vector2 d) { effectDistance_ = d; Changed(); }
void Shadow::SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; Changed(); }

void Shadow::AddCopy(const UIMesh& src, UIMesh& out, Vector2 offset, bool asShadow) const {
    // Source indices count from 0, so they shift by the vertices already in out: the second copy
    // of a 4-vertex quad uses 4 to 7.
    std::uint32_t base = std::uint32_t(out.vertices.size());
    for (const Vertex& v0 : src.vertices) {
        Vertex v = v0;
        if (asShadow) {
            v.position += offset;
            Color c = effectColor_;
            // The shadow fades with its graphic: effect alpha 0.5 over vertex alpha 0.4 gives 0.2.
            if (useGraphicAlpha_) c.a *= v0.color.a;
            v.color = c;
        }
        out.vertices.push_back(v);
    }
    for (auto i : src.indices) out.indices.push_back(base + i);
}

// The copies go first so the original draws on top of them.
void Shadow::ModifyMesh(UIMesh& mesh) const {
    if (mesh.vertices.empty()) return;
    UIMesh out;
    AddCopy(mesh, out, effectDistance_, true);
    AddCopy(mesh, out, {}, false);
    mesh = std::move(out);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    if (mesh.vertices.empty()) return;
    Vector2 d = effectDistance();
    UIMesh out;
    for (Vector2 off : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        AddCopy(mesh, out, off, true);
    AddCopy(mesh, out, {}, false);
    mesh = std::move(out);
}

const PropertyList<Shadow>& Shadow::Fields() {
    static const PropertyList<Shadow> list = PropertyList<Shadow>()
        .Field("effectColor", &Shadow::effectColor_)
        .Field("effectDistance", &Shadow::effectDistance_)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha_)
        .Then([](Shadow& s) { s.Changed(); });
    return list;
}
const PropertyListBase* Shadow::Properties() const { return &Fields(); }


}  // namespace engine
