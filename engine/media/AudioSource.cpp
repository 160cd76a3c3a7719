// AudioSource: playback state on the game side, sound on the device.
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/media/MediaAssets.h"
#include "engine/time/Clock.h"

namespace engine {

// Runs one main voice and a list of one-shots, each with its own device number and clock.
// StartVoice and StopVoice are where voices begin and end on the device, and the setters pass
// changes on to those already playing. LateUpdate advances the clocks and decides when a clip is
// over, without asking the device. StopVoice skips inactive voices, so Stop, OnDisable, OnDestroy
// and the destructor can follow one another without stopping a voice twice.
AudioSource::~AudioSource() {
    // The object may go without OnDisable (a torn-down scene): the device must not keep a voice.
    StopVoice(main_, false);
    for (auto& v : oneShots_) StopVoice(v, false);
}

std::string AudioSource::SourceName() const { return gameObject() ? gameObject()->name() : std::string(); }

void AudioSource::StartVoice(Voice& v, AudioClipPtr clip, float volumeScale, bool loop) {
    StopVoice(v, false);
    v.active = true;
    v.id = AudioDevice::NewVoiceId();
    v.clip = std::move(clip);
    v.time = 0;
    v.volumeScale = volumeScale;
    v.startFrame = Time::frameCount();
    VoiceSettings s;
    s.volume = EffectiveVolume(v);
    s.loop = loop;
    AudioDevice::Current().Start(v.id, v.clip, s, SourceName());
}

void AudioSource::StopVoice(Voice& v, bool ended) {
    if (!v.active) return;
    v.active = false;
    AudioDevice::Current().Stop(v.id, ended);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    StopVoice(main_, false);
    paused_ = false;
    clip_ = std::move(clip);
    // The path belongs to the previous clip. Left in place, it would be written out by Fields as
    // if it named the new one.
    clipPath_.clear();
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    // The device needs the flag for its own wrapping, while LateUpdate reads loop_ each frame;
    // both must agree or the sound and the clock part ways.
    if (main_.active) AudioDevice::Current().SetLoop(main_.id, on);
}

void AudioSource::SetVolume(float v) {
    // NaN would pass through clamp unchanged, so non-finite values become 0 first.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (main_.active) AudioDevice::Current().SetVolume(main_.id, EffectiveVolume(main_));
    for (auto& o : oneShots_) AudioDevice::Current().SetVolume(o.id, EffectiveVolume(o));
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    // Sends the effective volume of each voice again. volume_ itself does not change, so unmuting
    // brings back the earlier level.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        // Nothing would advance or end it: it would sound forever on a real output.
        Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->Path() : std::string()) +
                     "\": cannot play while disabled or inactive");
        return;
    }
    paused_ = false;
    if (!clip_) {
        StopVoice(main_, false);
        return;
    }
    StartVoice(main_, clip_, 1, loop_);
}

void AudioSource::Stop() {
    paused_ = false;
    StopVoice(main_, false);
    for (auto& v : oneShots_) StopVoice(v, false);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // A source with nothing playing does not become paused, so a later UnPause has no effect on
    // it.
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    if (main_.active) AudioDevice::Current().SetPaused(main_.id, true);
    for (auto& o : oneShots_) AudioDevice::Current().SetPaused(o.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (main_.active) AudioDevice::Current().SetPaused(main_.id, false);
    for (auto& o : oneShots_) AudioDevice::Current().SetPaused(o.id, false);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->Path() : std::string()) +
                     "\": cannot play while disabled or inactive");
        return;
    }
    Voice v;
    // The scale has no upper bound: 2 with a source volume of 0.5 gives 1.0. Negative and
    // non-finite scales play silently.
    StartVoice(v, std::move(clip), std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f, false);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (main_.active) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
    if (paused_) return;
    // Unscaled time keeps the clock in step with the real output when game time is slowed or
    // stopped.
    const float dt = Time::unscaledDeltaTime();
    const std::int64_t frame = Time::frameCount();
    auto advance = [&](Voice& v, bool loop) {
        // A voice started during this frame begins counting from the next one.
        if (!v.active || v.startFrame == frame) return;
        v.time += dt;
        float len = v.clip->length();
        if (v.time < len) return;
        // The overshoot is kept: a 1 s loop at 0.99 s with a 0.03 s frame goes to 1.02 and
        // continues at 0.02. A clip of zero length ends even when looping, as fmod by 0 gives NaN.
        if (loop && len > 0) v.time = std::fmod(v.time, len);
        else StopVoice(v, true);
    };
    advance(main_, loop_);
    for (auto& o : oneShots_) advance(o, false);
    // Ended one-shots are removed after the loop, since erasing inside it would break the
    // iteration.
    std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
}

// The loop, volume and mute setters reach a playing voice, so those entries read through them.
const PropertyList<AudioSource>& AudioSource::Fields() {
    static const PropertyList<AudioSource> list = PropertyList<AudioSource>()
        .Custom("clip",
                [](const AudioSource& a, nlohmann::json& out, const TemplateContext&) {
                    if (!a.clipPath_.empty()) out["clip"] = a.clipPath_;
                },
                [](AudioSource& a, const nlohmann::json& in, TemplateContext&) {
                    auto c = in.find("clip");
                    // A missing, empty or non-string entry leaves the current clip alone, as does
                    // a path that fails to load.
                    if (c == in.end() || !c->is_string() || c->get_ref<const std::string&>().empty()) return;
                    std::string path = c->get<std::string>();
                    auto clip = LoadAudioClip(path);
                    if (!clip) {
                        Log::Error("AudioSource on \"" + (a.gameObject() ? a.gameObject()->Path() : std::string()) +
                                   "\": no audio clip at \"" + path + "\"");
                        return;
                    }
                    a.SetClip(clip);
                    // Has to follow SetClip, which clears the path when the clip changes.
                    a.clipPath_ = path;
                })
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Custom("loop", [](const AudioSource& a, nlohmann::json& out, const TemplateContext&) { out["loop"] = a.loop_; },
                [](AudioSource& a, const nlohmann::json& in, TemplateContext&) {
                    bool v;
                    // v is uninitialised until Read succeeds, so the setter runs only on true.
                    if (auto it = in.find("loop"); it != in.end() && PropertyCodec<bool>::Read(*it, v)) a.SetLoop(v);
                })
        .Custom("volume",
                [](const AudioSource& a, nlohmann::json& out, const TemplateContext&) { out["volume"] = a.volume_; },
                [](AudioSource& a, const nlohmann::json& in, TemplateContext&) {
                    float v;
                    if (auto it = in.find("volume"); it != in.end() && PropertyCodec<float>::Read(*it, v)) a.SetVolume(v);
                })
        .Custom("mute", [](const AudioSource& a, nlohmann::json& out, const TemplateContext&) { out["mute"] = a.mute_; },
                [](AudioSource& a, const nlohmann::json& in, TemplateContext&) {
                    bool v;
                    if (auto it = in.find("mute"); it != in.end() && PropertyCodec<bool>::Read(*it, v)) a.SetMute(v);
                });
    return list;
}
const PropertyListBase* AudioSource::Properties() const { return &Fields(); }

}  // namespace engine
