// The capture's PNG path apart from the drawing: a 1920 x 1080 premultiplied framebuffer encoded as the
// capture encodes it (RGB from premultiplied rows), the file written atomically (fsync included), and
// the two one after the other. The picture mixes what screens hold: flat panels, gradients, soft edges and
// a band of noise (photos, sparkles), so the encoder has neither an easy nor a hopeless case.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

using namespace engine;

namespace {
Texture& Framebuffer() {
    static Texture fb = [] {
        Texture t;
        t.width = 1920;
        t.height = 1080;
        t.rgba.resize(std::size_t(t.width) * t.height * 4);
        std::uint32_t seed = 7;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                std::uint8_t* p = t.pixel(x, y);
                seed = seed * 1664525u + 1013904223u;
                const bool panel = (x / 240 + y / 180) % 3 == 0;
                const bool noisy = y > 700 && y < 820 && x > 300;
                p[0] = noisy ? std::uint8_t(seed >> 24) : panel ? 240 : std::uint8_t(x * 255 / 1919);
                p[1] = noisy ? std::uint8_t(seed >> 16) : panel ? 200 : std::uint8_t(y * 255 / 1079);
                p[2] = noisy ? std::uint8_t(seed >> 8) : panel ? 220 : std::uint8_t((x ^ y) & 255);
                p[3] = 255;
            }
        return t;
    }();
    return fb;
}

std::vector<std::uint8_t> EncodeCapture() {
    const Texture& fb = Framebuffer();
    std::vector<std::uint8_t> png;
    EncodePngRows(fb.rgba.data(), std::size_t(fb.width) * 4, fb.width, fb.height, true, false, png);
    return png;
}

struct Folder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dressup-bench-png-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(dir); }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

static void BM_EncodeFramebufferPng1080p(benchmark::State& state) {
    std::vector<std::uint8_t> png;
    for (auto _ : state) {
        png = EncodeCapture();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_EncodeFramebufferPng1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new picture each time, as captures are: replacing a file would add freeing the old one's blocks.
static void BM_WritePictureFileAtomically(benchmark::State& state) {
    Folder folder;
    const std::string file = (folder.dir / "shot.png").string();
    const std::vector<std::uint8_t> png = EncodeCapture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteFileAtomically(file, png));
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_WritePictureFileAtomically)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_EncodeAndWriteCapture1080p(benchmark::State& state) {
    Folder folder;
    const std::string file = (folder.dir / "shot.png").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteFileAtomically(file, EncodeCapture()));
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EncodeAndWriteCapture1080p)->Unit(benchmark::kMillisecond)->UseRealTime();
