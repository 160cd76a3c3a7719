#pragma once
// The base of every drawn widget: colour, material, raycast target, the mesh it draws and its own hit test.
// Subclasses build their mesh in OnPopulateMesh (local space: the rect relative to the pivot); components on
// the same object that implement IMeshModifier (Shadow, Outline) change it before it is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;
class Material;
struct Texture;

struct UIMesh {
    std::vector<Vertex> vertices;  // positions in the graphic's local space until drawn
    std::vector<std::uint32_t> indices;

    void Clear() { vertices.clear(); indices.clear(); }
    std::uint32_t AddVert(Vector2 position, Color color, Vector2 uv) {
        vertices.push_back({position, uv, color});
        return std::uint32_t(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a); indices.push_back(b); indices.push_back(c);
    }
    // Corners bottom-left, top-left, top-right, bottom-right; uvMin is the bottom-left uv (v = 0 at the top row).
    void AddQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, Color color);
    void AddRect(const Rect& r, Vector2 uvMin, Vector2 uvMax, Color color);
};

struct IMeshModifier {
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
};

class Graphic : public Component {
public:
    // --- Appearance ---
    Color color() const { return color_; }
    virtual void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m);
    // Transition tint of a selectable (pressed, disabled); multiplies the colour when drawn, never saved.
    Color tint() const { return tint_; }
    void SetTint(Color c);

    // --- Hit testing ---
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The graphic's own test at a screen point; the default is "inside the rect". Filters of the object and
    // its parents (masks, canvas groups, ICanvasRaycastFilter) are applied by the event system on top.
    virtual bool Raycast(Vector2 screenPoint) const;

    // --- Drawing ---
    RectTransform* rectTransform() const { return transform(); }
    Canvas* canvas() const;  // the nearest canvas up the parents
    virtual const Texture* mainTexture() const { return nullptr; }
    // Builds the mesh in local space. The default fills the rect with the colour.
    virtual void OnPopulateMesh(UIMesh& mesh) const;
    // Populates, applies the mesh modifiers of the object, maps to world space and paints.
    virtual void Draw(Painter& painter);
    // The colour the mesh is drawn in (colour times tint).
    Color drawColor() const { return color_ * tint_; }
    // Marks the picture as changed so the renderer redraws.
    void SetVerticesDirty() const;
    void SetAllDirty() const { SetVerticesDirty(); }
    void SetLayoutDirty() const;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Graphic>& Fields();
    const PropertyListBase* Properties() const override;
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }

protected:
    // The material as painter parameters (null when the graphic has none).
    const MaterialParams* materialParams() const;
    // Paints a mesh already built in local space.
    void PaintMesh(Painter& painter, UIMesh& mesh, const Texture* texture);
    mutable UIMesh scratch_;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    std::shared_ptr<Material> material_;
    std::string materialPath_;
    mutable std::shared_ptr<MaterialParams> params_;
    bool raycastTarget_ = true;
};

}  // namespace engine
