#pragma once
// The tutorial windows' sprites (GuideWindowsArt.cpp).
#include <filesystem>

#include "app/artgen/SceneArt.h"

namespace artgen {
// `generated` is GENERATED_DIR; writes under its Resources folder.
void DrawGuideWindowsArt(const std::filesystem::path& generated, const WritePngFn& write);
}  // namespace artgen
