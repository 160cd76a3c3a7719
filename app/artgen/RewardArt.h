#pragma once
// The reward windows' art: the glows and stars of the asset group "alertEff", the task pictures "Task/<name>"
// and the window sprites under Resources "UI/Reward/".
#include <filesystem>

namespace artgen {
// `art` is GENERATED_DIR/artgen (groups under thumb/), `resources` GENERATED_DIR/Resources.
void DrawRewardArt(const std::filesystem::path& art, const std::filesystem::path& resources);
}  // namespace artgen
