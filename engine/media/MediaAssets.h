#pragma once
// Media resources: WAV audio clips ("Sound/click" -> Resources/Sound/click.wav) and animation clips
// ("Anim/RewardShow" -> Resources/Anim/RewardShow.anim, JSON text), loaded through engine::Resources.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AnimationClip.h"
#include "engine/media/AudioClip.h"

namespace engine {

// Adds the two loaders to Resources (done by RegisterMediaComponents; repeating is harmless).
void RegisterMediaLoaders();

// Resources::Load of a clip (the loaders registered first); null when missing.
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view resourcePath);
// Every ".wav" directly in a Resources folder ("Sound"), sorted by name, each through the cache.
std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips(std::string_view folder);

}  // namespace engine
