/*
 * Holds a drawn widget's look and turns it into triangles for the painter. Draw fills a scratch
 * mesh in local space through OnPopulateMesh, then PaintMesh lets the object's modifiers rewrite
 * it, maps it to world space and paints it. Changes to the look are reported through
 * SetVerticesDirty, and those that can affect layout through SetLayoutDirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiProps.h"

namespace engine {

void UIMesh::AddQuad(const Vector2 c[4], Vector2 uvMin, Vector2 uvMax, Color color) {
    auto i0 = AddVert(c[0], color, {uvMin.x, uvMin.y});
    AddVert(c[1], color, {uvMin.x, uvMax.y});
    AddVert(c[2], color, {uvMax.x, uvMax.y});
    AddVert(c[3], color, {uvMax.x, uvMin.y});
    // The two triangles share the diagonal from corner 0 to corner 2.
    AddTriangle(i0, i0 + 1, i0 + 2);
    AddTriangle(i0 + 2, i0 + 3, i0);
}

void UIMesh::AddRect(const Rect& r, Vector2 uvMin, Vector2 uvMax, Color color) {
    Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    AddQuad(c, uvMin, uvMax, color);
}

void Graphic::SetColor(Color c) {
    // An equal colour asks for no redraw.
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // The stored path would otherwise still name the previous material.
    materialPath_.clear();
    SetVerticesDirty();
}

const MaterialParams* Graphic::materialParams() const { return material_.get(); }

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint);
}

void Graphic::OnPopulateMesh(UIMesh& mesh) const {
    // v runs downward, so the bottom-left corner takes v = 1.
    mesh.AddRect(transform()->rect(), {0, 1}, {1, 0}, drawColor());
}

void Graphic::PaintMesh(Painter& painter, UIMesh& mesh, const Texture* texture) {
    if (mesh.indices.empty()) return;
    // Each modifier works on the result of the one before, so a second shadow also copies the
    // first.
    for (auto* c : gameObject()->GetComponents<IMeshModifier>()) {
        auto* comp = dynamic_cast<const Component*>(c);
        if (comp && !comp->enabled()) continue;
        c->ModifyMesh(mesh);
    }
    // Mapped after the modifiers, so their offsets are in local units and turn and scale with the
    // object.
    Matrix2D m = transform()->localToWorld();
    for (auto& v : mesh.vertices) v.position = m.Apply(v.position);
    painter.DrawTriangles(texture, mesh.vertices, mesh.indices, materialParams());
}

void Graphic::Draw(Painter& painter) {
    // Clearing keeps the vectors' capacity, so repeated draws seldom allocate. The mesh must be
    // rebuilt each time because PaintMesh leaves it in world space.
    scratch_.Clear();
    OnPopulateMesh(scratch_);
    PaintMesh(painter, scratch_, mainTexture());
}

void Graphic::SetVerticesDirty() const { uiprops::MarkVisualChanged(this); }

void Graphic::SetLayoutDirty() const {
    uiprops::MarkChanged(this);
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

const PropertyList<Graphic>& Graphic::Fields() {
    static const PropertyList<Graphic> list = PropertyList<Graphic>()
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .With(uiprops::Asset("material", &Graphic::material_, &Graphic::materialPath_))
        .Then([](Graphic& g) { g.SetVerticesDirty(); });
    return list;
}
const PropertyListBase* Graphic::Properties() const { return &Fields(); }


}  // namespace engine
