#pragma once
// The tutorial's pictures under Resources "Tolvo UI/": the guide Tolvo on the dialog board (three moods),
// the aperture's ring and the pointing finger.
#include <filesystem>

#include "app/artgen/SceneArt.h"

namespace artgen {
void DrawGuideArt(const std::filesystem::path& generated, const WritePngFn& write);
}  // namespace artgen
