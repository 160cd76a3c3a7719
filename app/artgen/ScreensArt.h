#pragma once
// The app screens' sprites (settings, age, contact and rating windows) under Resources "UI/Screens/", and
// the contact rows' icons under Resources "Sprite/".
#include <filesystem>

namespace artgen {
// `resources` is GENERATED_DIR/Resources.
void DrawScreensArt(const std::filesystem::path& resources);
}  // namespace artgen
