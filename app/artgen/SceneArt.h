#pragma once
// The scene catalogue's art and the title screen's sprites (see SceneArt.cpp and TitleArt.cpp).
#include <cstddef>
#include <filesystem>
#include <functional>

#include "engine/render/Texture.h"

namespace artgen {

using WritePngFn = std::function<void(const std::filesystem::path&, const engine::Texture&)>;
using ParallelFn = std::function<void(std::size_t, const std::function<void(std::size_t)>&)>;

// Backgrounds, decorations, bubbles and word stickers of "Table/deploy_room" (bundle folders
// artgen/item/<id>), their thumbnails (artgen/thumb/<category path>), the tab icons (artgen/thumb/
// RoomSelectIcon) and the element frame's sprites (Resources/UI/Room).
void DrawSceneArt(const std::filesystem::path& content, const std::filesystem::path& generated,
                  const WritePngFn& write, const ParallelFn& parallel);
// The title screen's sprites (Resources/UI/Start: sky, ribbon, dress, tip_hand).
void DrawTitleArt(const std::filesystem::path& generated, const WritePngFn& write);
// The new-motion tips window's sprites (MotionTipArt.cpp).
void DrawMotionTipArt(const std::filesystem::path& generated, const WritePngFn& write);
void DrawHubArt(const std::filesystem::path& generated, const WritePngFn& write);
void DrawStudioArt(const std::filesystem::path& generated, const WritePngFn& write);
// The capsule machine's sprites (Resources/UI/Gacha) and capsules (artgen/thumb/CapsuleToyBalls), GachaArt.cpp.
void DrawGachaArt(const std::filesystem::path& generated, const WritePngFn& write);
// Photo mode's icons (PhotoArt.cpp).
void DrawPhotoArt(const std::filesystem::path& generated, const WritePngFn& write);
// The partner screens' sprites under Resources/UI/Partner (PartnerArt.cpp).
void DrawPartnerArt(const std::filesystem::path& generated, const WritePngFn& write);

}  // namespace artgen
