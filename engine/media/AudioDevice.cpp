// The null (recording) audio device, the software mixer and the SDL2 output.
#include "engine/media/AudioDevice.h"


#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/media/SdlLibrary.h"
#include "engine/time/Clock.h"

namespace engine {

// ---------------------------------------------------------------------------------------------------------
// Null device

namespace {
// Keeps one process-wide output behind AudioDevice::Current, with two implementations. The null
// device makes no sound and writes each voice into a list of records stamped with frame numbers.
// The SDL device hands the same calls to an AudioMixer, whose Mix runs on SDL's audio thread, so a
// mutex guards the mixer on both sides. A voice is known only by its number from NewVoiceId, and
// changes to a number that is not held do nothing.
constexpr std::size_t kMaxRecords = 4096;
}

// Searches from the newest record back; null when the voice was trimmed, cleared or never
// recorded. The pointer lasts only until played_ next changes, as Start can reallocate it.
PlayedSound* NullAudioDevice::Find(VoiceId voice) {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

void NullAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings,
                            std::string_view source) {
    PlayedSound p;
    p.voice = voice;
    p.clip = clip ? clip->name : std::string();
    p.source = std::string(source);
    p.startFrame = Time::frameCount();
    p.loop = settings.loop;
    p.volume = settings.volume;
    // A long headless run taps a lot: forget the oldest finished sounds rather than grow without end.
    if (played_.size() >= kMaxRecords) {
        // Up to 2048 finished records go, oldest first, and the rest keep their order. With 4096
        // records of which 100 still play, 2048 are dropped and 2048 kept. The limit covers
        // finished sounds only: if none has finished, nothing is dropped.
        std::vector<PlayedSound> kept;
        std::size_t dropped = 0;
        for (auto& r : played_)
            if (!r.playing() && dropped < kMaxRecords / 2) ++dropped;
            else kept.push_back(std::move(r));
        played_ = std::move(kept);
    }
    played_.push_back(std::move(p));
}

void NullAudioDevice::Stop(VoiceId voice, bool ended) {
    // The first stop wins: a record that already has a stopFrame keeps that frame and its ended
    // flag.
    if (auto* p = Find(voice); p && p->playing()) {
        p->stopFrame = Time::frameCount();
        p->ended = ended;
    }
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (auto* p = Find(voice)) p->paused = paused;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto* p = Find(voice)) p->volume = volume;
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (auto* p = Find(voice)) p->loop = loop;
}

int NullAudioDevice::PlayingCount(std::string_view clip) const {
    return int(std::count_if(played_.begin(), played_.end(),
                             [&](const PlayedSound& p) { return p.clip == clip && p.playing(); }));
}

int NullAudioDevice::StartCount(std::string_view clip) const {
    return int(std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

const PlayedSound* NullAudioDevice::Last(std::string_view clip) const {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Mixer

AudioMixer::AudioMixer(int frequency, int channels)
    : frequency_(std::max(1, frequency)), channels_(std::clamp(channels, 1, 2)) {}

// The old voice with this number goes first, even if the new clip is then refused. An empty clip
// must not get in, because Mix wraps positions by the clip's frame count and needs it above zero.
void AudioMixer::Start(VoiceId voice, AudioClipPtr clip, const VoiceSettings& settings) {
    Stop(voice);
    if (!clip || clip->frames() == 0) return;
    double pos = std::max(0.0, double(settings.offset) * clip->frequency);
    // An offset past the end is silent for a plain clip but wraps for a loop: 2.5 s into a
    // 44100-frame clip at 44100 Hz gives position 110250, which becomes 22050.
    if (pos >= double(clip->frames())) {
        if (!settings.loop) return;
        pos = std::fmod(pos, double(clip->frames()));
    }
    voices_.push_back({voice, std::move(clip), pos, settings.volume, settings.loop});
}

void AudioMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    for (auto& v : voices_)
        if (v.id == voice) v.paused = paused;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    for (auto& v : voices_)
        if (v.id == voice) v.loop = loop;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * channels_, 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const AudioClip& c = *v.clip;
        const std::size_t n = c.frames();
        // Clip frames to advance per output frame: a 22050 Hz clip on a 44100 Hz output steps by
        // 0.5, so every second output frame falls halfway between two samples.
        const double step = double(c.frequency) / frequency_;
        const float* s = c.samples.data();
        for (std::size_t f = 0; f < frames; ++f) {
            // Checked before reading so that i0 stays below n. The wrap keeps the fraction:
            // position 100.5 in a 100-frame loop continues at 0.5, not 0.
            if (v.position >= double(n)) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, double(n));
            }
            std::size_t i0 = std::size_t(v.position);
            float t = float(v.position - double(i0));
            // The frame after the last one is the first again for a loop, silence otherwise.
            std::size_t i1 = i0 + 1;
            // Must be worked out before i1 is reset to 0, or a plain clip at its last frame would
            // blend in its first sample.
            bool haveNext = i1 < n || v.loop;
            if (i1 >= n) i1 = 0;
            float l0, r0, l1 = 0, r1 = 0;
            if (c.channels == 1) {
                l0 = r0 = s[i0];
                if (haveNext) l1 = r1 = s[i1];
            } else {
                l0 = s[i0 * 2];
                r0 = s[i0 * 2 + 1];
                if (haveNext) {
                    l1 = s[i1 * 2];
                    r1 = s[i1 * 2 + 1];
                }
            }
            if (!haveNext) {
                // Hold the last sample rather than fading it towards silence.
                l1 = l0;
                r1 = r0;
            }
            float l = (l0 + (l1 - l0) * t) * v.volume;
            float r = (r0 + (r1 - r0) * t) * v.volume;
            if (channels_ == 2) {
                out[f * 2] += l;
                out[f * 2 + 1] += r;
            } else {
                out[f] += (l + r) * 0.5f;
            }
            v.position += step;
        }
    }
    // A loop may finish the block past its last frame; it stays in the list and is wrapped at the
    // next Mix.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->frames()); });
    for (std::size_t i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------
// SDL2 output

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    // Each failure leaves device_ at 0, so Close has nothing to undo. That is why the audio
    // subsystem is released here when only the device fails to open.
    bool Open() {
        std::string why;
        sdl_ = sdl::Load(&why);
        if (!sdl_) {
            Log::Warning("Audio: " + why + "; sound is off");
            return false;
        }
        if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no SDL audio (") + sdl_->SDL_GetError() + "); sound is off");
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The last argument allows no changes to the wanted format, so SDL converts where needed
        // and the callback can count on floats.
        device_ = sdl_->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            Log::Warning(std::string("Audio: cannot open the audio output (") + sdl_->SDL_GetError() + "); sound is off");
            sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The device opens paused, so the callback does not touch the mixer until the next call
        // unpauses it; no lock is needed for this assignment.
        mixer_ = AudioMixer(have.freq, have.channels);
        sdl_->SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::string_view kind() const override { return "sdl"; }
    void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings, std::string_view) override {
        std::lock_guard lock(mutex_);
        mixer_.Start(voice, clip, settings);
    }
    void Stop(VoiceId voice, bool) override {
        std::lock_guard lock(mutex_);
        mixer_.Stop(voice);
    }
    void SetPaused(VoiceId voice, bool paused) override {
        std::lock_guard lock(mutex_);
        mixer_.SetPaused(voice, paused);
    }
    void SetVolume(VoiceId voice, float volume) override {
        std::lock_guard lock(mutex_);
        mixer_.SetVolume(voice, volume);
    }
    void SetLoop(VoiceId voice, bool loop) override {
        std::lock_guard lock(mutex_);
        mixer_.SetLoop(voice, loop);
    }

private:
    // SDL's audio thread asks for more output here.
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        std::lock_guard lock(self->mutex_);
        // len is in bytes: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024 frames.
        std::size_t frames = std::size_t(len) / (sizeof(float) * self->mixer_.channels());
        self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
    }
    const sdl::Api* sdl_ = nullptr;
    void Close() {
        // Runs from the destructor body, before mutex_ and mixer_ are destroyed. Closing the
        // device ends the callbacks that use them.
        if (device_ != 0) {
            sdl_->SDL_CloseAudioDevice(device_);
            sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device_ = 0;
        }
    }

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    AudioMixer mixer_;
};

// Starts with a null device so Current has something to return from the first call. The voice
// counter outlives device switches, so a new device does not see old numbers again.
struct DeviceState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    VoiceId nextVoice = 1;
};
DeviceState& State() {
    static DeviceState s;
    return s;
}

}  // namespace

AudioDevice& AudioDevice::Current() { return *State().device; }

// The device in use is replaced only after Open succeeds. Replacing destroys the old one with its
// records and voices, and references from Current go stale.
bool AudioDevice::UseSdl() {
    if (State().device->kind() == "sdl") return true;
    auto sdl = std::make_unique<SdlAudioDevice>();
    if (!sdl->Open()) return false;
    State().device = std::move(sdl);
    Log::Info("Audio: SDL output open");
    return true;
}

NullAudioDevice& AudioDevice::UseNull() {
    if (State().device->kind() != "null") State().device = std::make_unique<NullAudioDevice>();
    return static_cast<NullAudioDevice&>(*State().device);
}

NullAudioDevice* AudioDevice::Null() {
    return State().device->kind() == "null" ? static_cast<NullAudioDevice*>(State().device.get()) : nullptr;
}

VoiceId AudioDevice::NewVoiceId() { return State().nextVoice++; }

}  // namespace engine
