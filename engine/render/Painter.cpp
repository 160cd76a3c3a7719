/*
 * Splits a rectangle into two triangles that share the diagonal from corner 0 to corner 2, so a
 * concrete painter gets quads by implementing DrawTriangles alone.
 */
#include "engine/render/Painter.h"

namespace engine {

void Painter::DrawQuad(const Texture* texture, const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
                       const MaterialParams* material) {
    const Vertex v[4] = {
        {corners[0], {uvMin.x, uvMin.y}, color},
        {corners[1], {uvMin.x, uvMax.y}, color},
        {corners[2], {uvMax.x, uvMax.y}, color},
        {corners[3], {uvMax.x, uvMin.y}, color},
    };
    static const std::uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    DrawTriangles(texture, v, idx, material);
}

}  // namespace engine
