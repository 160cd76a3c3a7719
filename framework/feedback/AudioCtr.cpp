/*
 * Loads the sound clips into a map on waking and plays them by name. Play forwards to the instance
 * that woke last, which reuses an idle source or adds one to its own object.
 */
#include "framework/feedback/AudioCtr.h"

#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaAssets.h"
#include "framework/storage/VessaData.h"

namespace Zelt {

engine::Ref<AudioCtr> AudioCtr::_instance;

void AudioCtr::Awake() {
    _instance = this;
    // Of two clips with the same name, the one loaded later stays in the map.
    for (auto& clip : engine::LoadAllAudioClips(kSoundFolder))
        if (clip) clips[clip->name] = clip;
}

void AudioCtr::OnDestroy() {
    // An older controller destroyed after a newer one woke must not clear the newer one's pointer.
    if (_instance.get() == this) _instance.reset();
}

bool AudioCtr::SoundOn() { return VessaData::Instance().GetBool(kSoundStateKey, true); }

void AudioCtr::Play(const std::string& name) {
    if (AudioCtr* a = _instance.get()) a->PlayAudioEffect(name);
}

engine::AudioSource* AudioCtr::PlayAudioEffect(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end() || !SoundOn()) return nullptr;
    engine::AudioSource* source = nullptr;
    for (auto& pooled : sourcePool) {
        engine::AudioSource* s = pooled.get();
        if (s && !s->isPlaying()) {
            source = s;
            break;
        }
    }
    if (!source) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = true;
        // A looping source would never become idle, so the pool could not reuse it.
        source->SetLoop(false);
        sourcePool.push_back(source);
    }
    source->SetClip(it->second);
    source->Play();
    return source;
}

}  // namespace Zelt
