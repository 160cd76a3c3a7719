#pragma once
// The gold windows' and the sign-in calendar's art (GoldArt.cpp).
#include <filesystem>

#include "app/artgen/SceneArt.h"

namespace artgen {
// The bundle group "Icon" (Gold3, GoldIcon, gold1), the capsule halves of "CapsuleToyBalls" (both under
// GENERATED_DIR/artgen/thumb) and the window sprites under Resources/UI/Gold.
void DrawGoldArt(const std::filesystem::path& generated, const WritePngFn& write);
}  // namespace artgen
