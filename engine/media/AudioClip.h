#pragma once
// Sound clips: PCM samples decoded from WAV files (8- or 16-bit, mono or stereo, any rate).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;        // the file's base name ("click" for Sound/click.wav)
    int channels = 1;        // 1 or 2
    int frequency = 44100;   // sample frames per second
    // Interleaved samples in [-1, 1]; frames() * channels values.
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    float length() const { return frequency > 0 ? float(double(frames()) / frequency) : 0.0f; }

    // --- WAV ---
    // Decodes a RIFF/WAVE file holding PCM data. Null (with `error` set when given) for anything else:
    // a bad header, compressed data, more than two channels, a sample size other than 8 or 16 bits.
    // A data chunk that claims more bytes than the file holds is cut to the whole frames present.
    static std::shared_ptr<AudioClip> DecodeWav(const std::uint8_t* data, std::size_t size, std::string name,
                                                std::string* error = nullptr);
    // Reads and decodes a file; logs an error naming the path when it fails.
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path);
    // Encodes 16-bit PCM (tests and tools make fixtures with it).
    static std::vector<std::uint8_t> EncodeWav16(const AudioClip& clip);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
