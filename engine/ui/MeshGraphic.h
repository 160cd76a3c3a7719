#pragma once
// A graphic whose mesh is given by code (in local space) and whose hit test a subclass may refine through
// ICanvasRaycastFilter. Game graphics that build their own mesh (the tutorial's hole mask) derive from Graphic
// directly and override OnPopulateMesh and IsRaycastLocationValid the same way.
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshGraphic : public Graphic, public ICanvasRaycastFilter {
public:
    std::string_view TypeName() const override { return "MeshGraphic"; }
    void SetMesh(UIMesh mesh);
    const UIMesh& mesh() const { return mesh_; }
    void OnPopulateMesh(UIMesh& mesh) const override;
    // The default takes every point; subclasses cut holes.
    bool IsRaycastLocationValid(Vector2) const override { return true; }

private:
    UIMesh mesh_;
    bool hasMesh_ = false;
};

}  // namespace engine
