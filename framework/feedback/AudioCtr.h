#pragma once
// Sound effects by clip name: every clip of the resource folder "Sound", played on a pool of audio sources
// that only grows (an idle source is reused, in the order they were added). Nothing plays while the
// player's sound switch is off.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace Zelt {

class AudioCtr : public engine::Component {
public:
    static engine::Ref<AudioCtr> _instance;
    // The player's sound switch (GameData's SoundState): a bool preference, on by default.
    static constexpr const char* kSoundStateKey = "SoundGameState";
    static constexpr const char* kSoundFolder = "Sound";

    std::string_view TypeName() const override { return "AudioCtr"; }
    void Awake() override;
    void OnDestroy() override;

    // Plays the clip `name`; the source playing it, or null when the clip is unknown or sound is off.
    engine::AudioSource* PlayAudioEffect(const std::string& name);

    // Plays an effect through the scene's controller, when there is one.
    static void Play(const std::string& name);
    static bool SoundOn();

    std::size_t poolSize() const { return sourcePool.size(); }
    bool HasClip(const std::string& name) const { return clips.count(name) > 0; }

private:
    std::map<std::string, engine::AudioClipPtr> clips;
    std::vector<engine::Ref<engine::AudioSource>> sourcePool;
};

}  // namespace Zelt
