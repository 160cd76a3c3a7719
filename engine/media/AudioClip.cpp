// WAV (RIFF) decoding into float samples.
#include "engine/core/FileRead.h"
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Converts between WAV bytes and float samples in the range -1 to 1. DecodeWav walks the RIFF
// chunks to find the format and the sample data, checks the format once the walk is over, and only
// then allocates and converts. LoadWavFile puts file reading and logging in front of it, and
// EncodeWav16 writes a clip back as 16-bit PCM. Multi-byte values are assembled byte by byte in
// little-endian order, so neither host byte order nor alignment matters.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
// The bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Sound effects and music of the game are at most a few minutes; this keeps a damaged header harmless.
constexpr int kMaxFrequency = 384000;

// Stores the message when the caller asked for one; callers return null themselves.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::uint8_t* data, std::size_t size, std::string name,
                                                std::string* error) {
    // The size test comes first, because the two tag comparisons read the first 12 bytes.
    if (!data || size < 12 || std::string_view(reinterpret_cast<const char*>(data), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(data) + 8, 4) != "WAVE") {
        Fail(error, "not a RIFF/WAVE file");
        return nullptr;
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmBytes = 0;

    std::size_t pos = 12;
    while (pos + 8 <= size) {
        std::string_view id(reinterpret_cast<const char*>(data) + pos, 4);
        // Held in 64 bits so that adding a length near 4 GiB to the position cannot wrap around
        // where size_t has 32 bits.
        std::uint64_t len = U32(data + pos + 4);
        std::size_t body = pos + 8;
        std::size_t avail = size - body;
        if (id == "fmt ") {
            // A cut-off fmt chunk is an error, unlike a cut-off data chunk, because the fields
            // below are read at fixed offsets.
            if (len < 16 || len > avail) {
                Fail(error, "damaged fmt chunk");
                return nullptr;
            }
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            blockAlign = U16(data + body + 12);
            bits = U16(data + body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (len < 40) {
                    Fail(error, "damaged extensible fmt chunk");
                    return nullptr;
                }
                format = U16(data + body + 24);
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                Fail(error, "data chunk before the fmt chunk");
                return nullptr;
            }
            pcm = data + body;
            // A data chunk that claims more bytes than the file holds is cut to what is there, so
            // a truncated recording still plays up to its end.
            pcmBytes = std::size_t(std::min<std::uint64_t>(len, avail));
            // Decoding uses the first data chunk and does not look at anything after it.
            break;
        }
        // Chunks are padded to an even size.
        std::uint64_t next = std::uint64_t(body) + len + (len & 1);
        if (next > size) break;
        pos = std::size_t(next);
    }
    if (!haveFormat) {
        Fail(error, "no fmt chunk");
        return nullptr;
    }
    if (format != kFormatPcm) {
        Fail(error, "not PCM (format " + std::to_string(format) + ")");
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        Fail(error, "unsupported channel count " + std::to_string(channels));
        return nullptr;
    }
    if (bits != 8 && bits != 16) {
        Fail(error, "unsupported sample size " + std::to_string(bits) + " bits");
        return nullptr;
    }
    // The upper bound also guarantees that the rate fits the int it is stored in.
    if (rate == 0 || rate > std::uint32_t(kMaxFrequency)) {
        Fail(error, "unsupported sample rate " + std::to_string(rate));
        return nullptr;
    }
    std::size_t frameBytes = std::size_t(channels) * (bits / 8);
    // A block size of 0 is tolerated and the computed one used; any other mismatch would mean the
    // samples are laid out differently from what the loops below expect.
    if (blockAlign != 0 && blockAlign != frameBytes) {
        Fail(error, "inconsistent block size");
        return nullptr;
    }
    if (!pcm) {
        Fail(error, "no data chunk");
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = int(rate);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes per
    // frame, give 2 frames and 4 samples. An empty data chunk gives a clip without samples.
    std::size_t frames = pcmBytes / frameBytes;
    std::size_t count = frames * channels;
    clip->samples.resize(count);
    if (bits == 8) {
        // 8-bit WAV is unsigned with 128 as silence.
        for (std::size_t i = 0; i < count; ++i) clip->samples[i] = (float(pcm[i]) - 128.0f) / 128.0f;
    } else {
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while the
        // largest value, 32767, stays just below 1.0.
        for (std::size_t i = 0; i < count; ++i)
            clip->samples[i] = float(std::int16_t(U16(pcm + i * 2))) / 32768.0f;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileChecked(path, bytes, &error)) {
        Log::Error("AudioClip: cannot open " + path + ": " + error);
        return nullptr;
    }
    // The clip is named after the file without folder or extension, so "sfx/jump.wav" becomes
    // "jump".
    auto clip = DecodeWav(bytes.data(), bytes.size(), std::filesystem::path(path).stem().string(), &error);
    if (!clip) Log::Error("AudioClip: " + path + ": " + error);
    return clip;
}

std::vector<std::uint8_t> AudioClip::EncodeWav16(const AudioClip& clip) {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    std::uint32_t dataBytes = std::uint32_t(clip.frames() * clip.channels * 2);
    // The header takes 44 bytes: 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the data chunk's
    // header.
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the data.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(kFormatPcm);
    put16(std::uint16_t(clip.channels));
    put32(std::uint32_t(clip.frequency));
    put32(std::uint32_t(clip.frequency * clip.channels * 2));
    put16(std::uint16_t(clip.channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::size_t i = 0; i < clip.frames() * clip.channels; ++i) {
        // Without the clamp, a sample of 1.5 would scale to about 49151 and wrap to a negative
        // value in 16 bits.
        float s = std::clamp(clip.samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps +1.0 within int16_t. Decoding divides by 32768, so 1.0 comes back
        // slightly smaller, while 0.5 rounds to 16384 and comes back exact.
        put16(std::uint16_t(std::int16_t(std::lround(s * 32767.0f))));
    }
    return out;
}

}  // namespace engine
