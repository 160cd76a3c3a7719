#pragma once
// Pixel images in memory: what PNG files decode to, what sprites sample and what captures produce.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// RGBA8, straight (not premultiplied) alpha, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::string name;
    // Bumped by whoever changes the pixels, so the renderer's caches (premultiplied copies) refresh.
    std::uint64_t version = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    static std::shared_ptr<Texture> Create(int w, int h, std::string name = {});
};
using TexturePtr = std::shared_ptr<Texture>;

// PNG through libpng. Decoding failures give null with a logged reason naming the source.
TexturePtr DecodePng(const std::uint8_t* data, std::size_t size, const std::string& nameForLog);
TexturePtr LoadPngFile(const std::string& path);
bool EncodePng(const Texture& tex, std::vector<std::uint8_t>& out);
// Atomic write (temporary file, then rename); false with a logged reason on failure.
bool SavePngFile(const Texture& tex, const std::string& path);

}  // namespace engine
