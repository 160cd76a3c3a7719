#pragma once
// AudioSource: plays clips on the current AudioDevice. The source keeps the playback state: its position
// advances with unscaled time, a looping clip starts over and any other stops at its end. Disabling the
// source (or deactivating its object) stops it; enabling it plays the clip again when playOnAwake is set.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioDevice.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string_view TypeName() const override { return "AudioSource"; }
    ~AudioSource() override;

    // --- Settings ---
    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops what the main clip was playing (one-shots go on).
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    // Muted sources keep playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool playOnAwake = true;

    // --- Playback ---
    // Plays the clip from its start (restarting it when it already plays); nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume * volumeScale; not affected by loop or SetClip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    // True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position of the main clip, seconds.
    float time() const { return main_.active ? main_.time : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<AudioSource>& Fields();
    const PropertyListBase* Properties() const override;

private:
    struct Voice {
        bool active = false;
        VoiceId id = 0;
        AudioClipPtr clip;
        float time = 0;
        float volumeScale = 1;
        std::int64_t startFrame = 0;
    };
    void StartVoice(Voice& v, AudioClipPtr clip, float volumeScale, bool loop);
    void StopVoice(Voice& v, bool ended);
    float EffectiveVolume(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.volumeScale; }
    std::string SourceName() const;

    AudioClipPtr clip_;
    std::string clipPath_;  // the resource it came from, for templates
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
