// Audio: WAV decoding, mixing to the device format, and sources played through the frame loop on the
// recording null device.
#include <cstring>

#include "MediaWorld.h"

using namespace engine;

namespace {

// A hand-made RIFF file: a "fmt " chunk of `fmt` bytes (or none when empty), then "data".
std::vector<std::uint8_t> Riff(std::vector<std::uint8_t> fmt, std::vector<std::uint8_t> data,
                               std::uint32_t dataClaim = 0xFFFFFFFF) {
    // The size field after "RIFF" stays zero. Files built here still have to decode, so the
    // decoder cannot depend on that field.
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Writes the low byte first, as RIFF requires, whatever the byte order of the machine.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    if (!fmt.empty()) {
        for (char c : std::string("fmt ")) out.push_back(std::uint8_t(c));
        put32(std::uint32_t(fmt.size()));
        out.insert(out.end(), fmt.begin(), fmt.end());
    }
    for (char c : std::string("data")) out.push_back(std::uint8_t(c));
    // The default value of dataClaim stands for "use the real size". Any other value is written as
    // it is, so a test can make the header disagree with the bytes that follow.
    put32(dataClaim == 0xFFFFFFFF ? std::uint32_t(data.size()) : dataClaim);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Builds the 16-byte body of a PCM format chunk, little-endian. For 16-bit stereo at 48000 the
// frame size is 2 * 16 / 8 = 4 and the byte rate 192000. Channels, frame size and bits get a zero
// high byte, so each must stay below 256.
std::vector<std::uint8_t> Fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    std::uint16_t align = std::uint16_t(channels * bits / 8);
    std::uint32_t bytesPerSec = rate * align;
    return {std::uint8_t(format), std::uint8_t(format >> 8), std::uint8_t(channels), 0,
            std::uint8_t(rate), std::uint8_t(rate >> 8), std::uint8_t(rate >> 16), std::uint8_t(rate >> 24),
            std::uint8_t(bytesPerSec), std::uint8_t(bytesPerSec >> 8), std::uint8_t(bytesPerSec >> 16),
            std::uint8_t(bytesPerSec >> 24), std::uint8_t(align), 0, std::uint8_t(bits), 0};
}

}  // namespace

TEST(WavDecode, ReadsPcmOfEitherSizeAndLayout) {
    // 8-bit is unsigned around 128; 16-bit signed little-endian.
    auto mono8 = Riff(Fmt(1, 1, 11025, 8), {128, 255, 0, 64});
    // Two frames of left and right. The bytes 0x00, 0x40 read as 0x4000, or 16384 / 32768 = 0.5,
    // and 0x00, 0xC0 as -0.5. The second frame holds the largest and smallest 16-bit values, and
    // only the negative one reaches a full 1 in size.
    auto stereo16 = Riff(Fmt(1, 2, 48000, 16), {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80});
    // The extensible header carries the plain format code at the start of its sub-format.
    auto ext = Fmt(0xFFFE, 1, 8000, 16);
    // The extensible body is 40 bytes: the 16 plain ones, a two-byte extension size and the 22
    // bytes it announces. The sub-format starts at offset 24, where 1 means PCM.
    ext.resize(40, 0);
    ext[16] = 22;
    ext[24] = 1;
    auto extensible = Riff(ext, {0x00, 0x20});
    // A data chunk claiming more than the file holds keeps the whole frames present.
    auto truncated = Riff(Fmt(1, 2, 8000, 16), {1, 0, 2, 0, 3}, 1000);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int channels, rate;
        std::size_t frames;
        std::vector<float> samples;
    } cases[] = {
        {"8-bit mono", mono8, 1, 11025, 4, {0.0f, 127 / 128.0f, -1.0f, -0.5f}},
        {"16-bit stereo", stereo16, 2, 48000, 2, {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"extensible", extensible, 1, 8000, 1, {0.25f}},
        {"truncated data", truncated, 2, 8000, 1, {1 / 32768.0f, 2 / 32768.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::DecodeWav(c.bytes.data(), c.bytes.size(), "x", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->frames(), c.frames);
        // Stops here on a wrong count, because the loop below indexes both vectors by the expected
        // size.
        ASSERT_EQ(clip->samples.size(), c.samples.size());
        for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->samples[i], c.samples[i]);
    }
    // The error argument may be left out. Length is frames divided by rate, so it does not grow
    // with the number of channels.
    auto rt = AudioClip::DecodeWav(mono8.data(), mono8.size(), "x");
    EXPECT_FLOAT_EQ(rt->length(), 4.0f / 11025);
}

TEST(WavDecode, RejectsWhatItCannotPlay) {
    // Each file breaks one thing, so the error fragment shows which check turned it away. The
    // empty case passes a size of 0, and its data pointer may then be null.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "RIFF"},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
        {"float samples", Riff(Fmt(3, 1, 8000, 32), {0, 0, 0, 0}), "not PCM"},
        {"three channels", Riff(Fmt(1, 3, 8000, 16), {0, 0, 0, 0, 0, 0}), "channel"},
        {"24-bit", Riff(Fmt(1, 1, 8000, 24), {0, 0, 0}), "sample size"},
        {"zero rate", Riff(Fmt(1, 1, 0, 16), {0, 0}), "rate"},
        {"no fmt", Riff({}, {0, 0}), "fmt"},
        {"short fmt", Riff({1, 0, 1, 0}, {0, 0}), "fmt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClip::DecodeWav(c.bytes.data(), c.bytes.size(), "x", &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(WavDecode, EncodedClipReadsBack) {
    AudioClip c;
    c.channels = 2;
    c.frequency = 22050;
    c.samples = {0.0f, 0.5f, -0.5f, 1.0f};
    auto bytes = AudioClip::EncodeWav16(c);
    auto back = AudioClip::DecodeWav(bytes.data(), bytes.size(), "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frames(), 2u);
    // Samples pass through 16 bits, so they return only to within a rounding step of about
    // 0.00003. Full scale 1.0 lies just beyond the largest positive 16-bit value.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back->samples[i], c.samples[i], 1e-4);
}

TEST(AudioMixer, ConvertsRateAndChannelsToTheOutput) {
    // A mono clip at half the output rate: every source frame spans two output frames, interpolated.
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = 22050;
    clip->channels = 1;
    clip->samples = {0.0f, 0.4f, 0.8f};
    AudioMixer stereo(44100, 2);
    stereo.Start(1, clip, {});
    float out[8 * 2];
    stereo.Mix(out, 8);
    // Each output frame moves half a source frame. The positions 0, 0.5, 1, 1.5 and 2 give 0 to
    // 0.8. At 2.5 there is no next sample to blend with, so the last one holds, and from 3 on the
    // clip is over and the output is silent.
    const float expect[8] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.0f, 0.0f};
    for (int f = 0; f < 8; ++f) {
        EXPECT_NEAR(out[f * 2], expect[f], 1e-6) << f;
        // A mono source goes to both output channels at full level and is not split between them.
        EXPECT_FLOAT_EQ(out[f * 2], out[f * 2 + 1]) << f;
    }
    EXPECT_EQ(stereo.voiceCount(), 0u) << "a clip that ran out leaves the mixer";

    // Stereo into a mono output averages the channels; volume scales; the sum is clamped.
    auto st = std::make_shared<AudioClip>();
    st->frequency = 44100;
    st->channels = 2;
    st->samples = {1.0f, 0.0f, 1.0f, 1.0f};
    AudioMixer mono(44100, 1);
    mono.Start(1, st, {.volume = 0.5f});
    // The same clip runs as two voices under separate ids, each with its own volume.
    mono.Start(2, st, {.volume = 1.0f});
    float m[2];
    mono.Mix(m, 2);
    EXPECT_FLOAT_EQ(m[0], 0.75f);  // 0.5 * 0.5 + 1 * 0.5
    EXPECT_FLOAT_EQ(m[1], 1.0f);   // 0.5 + 1, clamped
}

TEST(AudioMixer, LoopsWrapAndPausedVoicesHold) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = 44100;
    clip->channels = 1;
    clip->samples = {0.1f, 0.2f, 0.3f};
    AudioMixer mixer(44100, 1);
    mixer.Start(1, clip, {.loop = true});
    float out[7];
    // Seven frames of a three-sample loop end just after the first sample of the third cycle, so
    // the next one due is 0.2. The check after the pause relies on this.
    mixer.Mix(out, 7);
    const float expect[7] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expect[i]) << i;
    mixer.SetPaused(1, true);
    mixer.Mix(out, 2);
    // The buffer still held 0.1 from the first mix, so a zero shows that the mixer overwrites its
    // output with silence even when its only voice is paused.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.SetPaused(1, false);
    mixer.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.2f) << "resumes where it paused";
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.Stop(1);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

// Adds nothing to the shared fixture but a name for the group. The tests read what was played from
// the recording device it provides.
class AudioSourceTest : public MediaWorld {};

TEST_F(AudioSourceTest, PlayedClipIsRecordedAndEndsByItself) {
    auto clip = LoadAudioClip("Sound/click");  // 0.1 s
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->frequency, 8000);
    auto* src = Make("Btn")->AddComponent<AudioSource>();
    Frames(2, 0.06f);
    EXPECT_TRUE(device->played().empty()) << "no clip, nothing on awake";

    src->SetClip(clip);
    src->Play();
    ASSERT_EQ(device->played().size(), 1u);
    const PlayedSound& p = device->played()[0];
    EXPECT_EQ(p.clip, "click");
    EXPECT_EQ(p.source, "Btn");
    // Two frames ran before Play, so the sound is recorded as starting in frame 2.
    EXPECT_EQ(p.startFrame, 2);
    EXPECT_FALSE(p.loop);

    Frames(1, 0.06f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(device->played()[0].playing());
    // The second frame brings the total to 0.12 s, past the clip's 0.1 s, so it ends by itself in
    // frame 4.
    Frames(1, 0.06f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(device->played()[0].stopFrame, 4);
    EXPECT_TRUE(device->played()[0].ended);
}

TEST_F(AudioSourceTest, StopPauseAndDeactivation) {
    auto* go = Make("Music");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(LoadAudioClip("Sound/bgm"));
    src->Play();
    Frames(1, 0.05f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(device->PlayingCount("bgm"), 0);
    EXPECT_FALSE(device->Last("bgm")->ended) << "stopped, not run out";

    // Paused: not playing, and the position holds while frames pass.
    src->Play();
    // Only 0.1 s of the 0.25 s clip is played, so the pause falls in the middle of it.
    Frames(2, 0.05f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(device->Last("bgm")->paused);
    float at = src->time();
    // Half a second is twice the clip's length. A voice that went on running while paused would
    // have ended by now.
    Frames(10, 0.05f);
    EXPECT_FLOAT_EQ(src->time(), at);
    // The two views differ here: the source says it is not playing while paused, yet the device
    // still counts the voice because it has not stopped.
    EXPECT_EQ(device->PlayingCount("bgm"), 1);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(device->Last("bgm")->paused);

    // Switching the object off stops it; back on, play-on-awake starts it again.
    go->SetActive(false);
    EXPECT_EQ(device->PlayingCount("bgm"), 0);
    src->Play();  // nothing would ever end it
    EXPECT_EQ(device->PlayingCount("bgm"), 0);
    EXPECT_TRUE(Log::Contains("cannot play while disabled", LogLevel::Warning));
    go->SetActive(true);
    EXPECT_EQ(device->PlayingCount("bgm"), 1);
    // The three starts are the first Play, the Play after Stop and the automatic one on
    // reactivation. UnPause continues the old voice, and the Play refused while inactive adds
    // none.
    EXPECT_EQ(device->StartCount("bgm"), 3);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingOnUnscaledTime) {
    auto* src = Make("Music")->AddComponent<AudioSource>();
    src->SetClip(LoadAudioClip("Sound/bgm"));  // 0.25 s
    src->SetLoop(true);
    src->Play();
    EXPECT_TRUE(device->Last("bgm")->loop);
    Time::SetTimeScale(0);  // a paused game still hears its music
    Frames(12, 0.1f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(device->Last("bgm")->playing());
    // 1.2 s is four whole cycles of 0.25 s plus 0.2 s, so the position reported is the one inside
    // the cycle.
    EXPECT_NEAR(src->time(), std::fmod(1.2f, 0.25f), 1e-3);
    EXPECT_EQ(device->StartCount("bgm"), 1) << "a loop is one voice, not a restart per cycle";

    // Turning the loop off lets it end at the end of the current cycle.
    src->SetLoop(false);
    // At 0.2 s into the cycle only 0.05 s is left, so these frames run well past the end.
    Frames(3, 0.1f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(device->Last("bgm")->ended);
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
    auto* src = Make("Fx")->AddComponent<AudioSource>();
    auto click = LoadAudioClip("Sound/click");
    src->SetClip(LoadAudioClip("Sound/bgm"));
    src->Play();
    src->PlayOneShot(click, 0.5f);
    src->PlayOneShot(click);
    EXPECT_EQ(device->PlayingCount("click"), 2);
    // Sounds are listed in the order they started: the music is 0, the quieter click 1 and the
    // full one 2.
    EXPECT_FLOAT_EQ(device->played()[1].volume, 0.5f);
    src->SetMute(true);
    // Muting reaches one-shots that are already sounding, not just those started later.
    EXPECT_FLOAT_EQ(device->Last("click")->volume, 0.0f);
    EXPECT_TRUE(src->isPlaying()) << "muted sources go on playing";
    Frames(3, 0.06f);  // 0.18 s: the clicks ran out, the music goes on
    EXPECT_EQ(device->PlayingCount("click"), 0);
    EXPECT_EQ(device->PlayingCount("bgm"), 1);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoadsEveryClipOfAFolder) {
    auto clips = LoadAllAudioClips("Sound");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "bgm");
    EXPECT_EQ(clips[1]->name, "click");
    // Equal pointers mean that loading a folder and loading a single path give the same clip
    // object.
    EXPECT_EQ(clips[1], LoadAudioClip("Sound/click")) << "shared through the resource cache";
    // A path that climbs out of the resources with ".." gives an empty list, just like a folder
    // that does not exist.
    EXPECT_TRUE(LoadAllAudioClips("../media").empty());
    EXPECT_TRUE(LoadAllAudioClips("Nothing").empty());
    EXPECT_FALSE(LoadAudioClip("Sound/missing"));
}

TEST_F(AudioSourceTest, SdlOutputPlaysAndFallsBackToTheNullDevice) {
    // SDL's dummy driver consumes audio like a sound card, so the output thread really mixes.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::UseSdl()) << "the dummy output opens anywhere";
    EXPECT_EQ(AudioDevice::Current().kind(), "sdl");
    // No recording device exists while SDL is current, so the fixture's device pointer must not be
    // used until it is assigned again below. Until then the test can only ask the source itself.
    EXPECT_EQ(AudioDevice::Null(), nullptr);
    auto* src = Make("Music")->AddComponent<AudioSource>();
    src->SetClip(LoadAudioClip("Sound/bgm"));
    src->SetLoop(true);
    src->Play();
    Frames(3, 0.05f);
    EXPECT_TRUE(src->isPlaying());
    src->SetVolume(0.5f);
    src->Pause();
    src->Stop();
    // Returns to a recording device and points the fixture at it, since the one it held before the
    // switch is gone.
    device = &AudioDevice::UseNull();
    EXPECT_EQ(AudioDevice::Current().kind(), "null");
    unsetenv("SDL_AUDIODRIVER");

    // Without any output SDL cannot open, and the recording device stays.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::UseSdl());
    EXPECT_TRUE(Log::Contains("sound is off", LogLevel::Warning));
    EXPECT_EQ(AudioDevice::Current().kind(), "null");
    // The environment belongs to the whole process; left set, the bad driver name would make later
    // attempts to open SDL audio fail.
    unsetenv("SDL_AUDIODRIVER");
}
