#pragma once
// Where sound goes. The game's audio sources keep the playback state (position, looping, when a clip ends);
// the device only hears start/stop/pause/volume for numbered voices. Headless runs use the recording null
// device, so tests can read what played; the desktop front end switches to SDL2 audio.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1;  // 0..1, mute already applied
    bool loop = false;
    float offset = 0;  // seconds into the clip where playback starts
};

class NullAudioDevice;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view kind() const = 0;  // "null", "sdl"

    // `source` names who plays it (the object's name), for the record.
    virtual void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings,
                       std::string_view source) = 0;
    // `ended` is true when the clip ran out by itself, false for an explicit stop.
    virtual void Stop(VoiceId voice, bool ended) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // --- The one device in use ---
    static AudioDevice& Current();
    // Opens the default SDL2 output (44100 Hz stereo); false, logged, and the null device kept when there
    // is no audio output (a server, a container).
    static bool UseSdl();
    // Back to the recording null device (closing SDL audio if it was open); returns it.
    static NullAudioDevice& UseNull();
    // The null device when it is the one in use, else null.
    static NullAudioDevice* Null();
    static VoiceId NewVoiceId();
};

// What the null device remembers of one voice.
struct PlayedSound {
    VoiceId voice = 0;
    std::string clip;         // the clip's name
    std::string source;       // the object that played it
    std::int64_t startFrame = 0;
    std::int64_t stopFrame = -1;  // frame of the stop or the end; -1 while it plays
    bool loop = false;
    bool ended = false;       // ran out by itself (rather than stopped)
    bool paused = false;
    float volume = 1;
    bool playing() const { return stopFrame < 0; }
};

class NullAudioDevice : public AudioDevice {
public:
    std::string_view kind() const override { return "null"; }
    void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings,
               std::string_view source) override;
    void Stop(VoiceId voice, bool ended) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;

    // --- What tests read ---
    const std::vector<PlayedSound>& played() const { return played_; }
    // Voices of this clip still playing (paused ones count).
    int PlayingCount(std::string_view clip) const;
    // Every start of this clip since the last Clear.
    int StartCount(std::string_view clip) const;
    // The latest record of this clip, or null.
    const PlayedSound* Last(std::string_view clip) const;
    void Clear() { played_.clear(); }

private:
    PlayedSound* Find(VoiceId voice);
    std::vector<PlayedSound> played_;
};

// Mixes voices into interleaved float frames of one output format: the clip's rate is converted by linear
// interpolation, mono is spread to both channels and stereo averaged for a mono output. Not thread-safe by
// itself; the SDL device guards it.
class AudioMixer {
public:
    AudioMixer(int frequency = 44100, int channels = 2);
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    void Start(VoiceId voice, AudioClipPtr clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    std::size_t voiceCount() const { return voices_.size(); }

    // Writes `frames` frames (frames * channels floats), clamped to [-1, 1]. Voices that run out are dropped.
    void Mix(float* out, std::size_t frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;  // in clip frames
        float volume;
        bool loop;
        bool paused = false;
    };
    int frequency_;
    int channels_;
    std::vector<Voice> voices_;
};

}  // namespace engine
