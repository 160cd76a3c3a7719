#pragma once
// Pictures of posed skeletons for thumbnails and icons, drawn by the engine's own skeleton runtime and
// software painter, so a thumbnail shows exactly what the game will draw.
#include <memory>
#include <string>
#include <vector>

#include "app/artgen/Rig.h"
#include "engine/core/Math.h"
#include "engine/skeleton/Skeleton.h"

namespace artgen {

// Parses an export made here, with its sprites taken from `arts` (null on a fault, which is logged).
engine::SkeletonDataPtr ParseInMemory(const nlohmann::ordered_json& skeleton, const std::vector<Art>& arts,
                                      const std::string& name);

// Draws the skeleton's shown attachments (after UpdateWorldTransform) centred in a w x h picture, scaled
// to fit with a margin; `background` may be transparent. Straight RGBA.
engine::TexturePtr DrawFitted(const engine::Skeleton& skeleton, int w, int h, engine::Color background,
                              float margin = 0.08f);
// The same with a fixed view rect in skeleton space.
engine::TexturePtr DrawView(const engine::Skeleton& skeleton, engine::Rect view, int w, int h, engine::Color background);

// Empties every slot.
void ClearSlots(engine::Skeleton& skeleton);
// Puts the default-skin attachments of `item` into the skeleton's slots of the same names.
void Dress(engine::Skeleton& skeleton, const engine::SkeletonData& item);
// Poses the skeleton with `animation` at `time` (the setup pose when empty).
void PoseAt(engine::Skeleton& skeleton, const std::string& animation, float time);

}  // namespace artgen
