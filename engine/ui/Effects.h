#pragma once
// Shadow and Outline: a copy of the graphic's mesh (four for an outline) drawn under it, offset by the effect
// distance in the effect colour. On a Text they become the text style's shadow/outline.
#include "engine/ui/Graphic.h"

namespace engine {

class Shadow : public Component, public IMeshModifier {
public:
    std::string_view TypeName() const override { return "Shadow"; }
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on);

    void ModifyMesh(UIMesh& mesh) const override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<Shadow>& Fields();
    const PropertyListBase* Properties() const override;

protected:
    // Appends `src` to `out`: shifted and in the effect colour when asShadow, else as it is.
    void AddCopy(const UIMesh& src, UIMesh& out, Vector2 offset, bool asShadow) const;

private:
    void Changed();
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    std::string_view TypeName() const override { return "Outline"; }
    void ModifyMesh(UIMesh& mesh) const override;
};

}  // namespace engine
