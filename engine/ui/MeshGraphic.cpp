/*
 * Keeps the supplied mesh untinted and multiplies the draw color into a copy when populating, so
 * repeated tints never accumulate.
 */
#include "engine/ui/MeshGraphic.h"

namespace engine {

void MeshGraphic::SetMesh(UIMesh mesh) {
    mesh_ = std::move(mesh);
    hasMesh_ = true;
    SetVerticesDirty();
}

void MeshGraphic::OnPopulateMesh(UIMesh& mesh) const {
    if (!hasMesh_) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    mesh = mesh_;
    Color c = drawColor();
    for (auto& v : mesh.vertices) v.color = v.color * c;
}

}  // namespace engine
