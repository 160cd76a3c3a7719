#pragma once
// Pixel images in memory: what PNG files decode to, what sprites sample and what captures produce.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct TextureRenderCache;
std::uint64_t NextTextureSerial();

// RGBA8, straight (not premultiplied) alpha, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::string name;
    // Bumped by whoever changes the pixels, so the renderer's caches (premultiplied copies) refresh.
    std::uint64_t version = 0;
    // Unique to each texture made in this run (a copy keeps it): with the address and the version it tells
    // the renderer whether a draw shows the same pixels as in the last frame.
    std::uint64_t serial = NextTextureSerial();
    // The renderer's premultiplied copy; rebuilt when the version, the size or the pixel buffer changes.
    mutable std::shared_ptr<const TextureRenderCache> renderCache;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    static std::shared_ptr<Texture> Create(int w, int h, std::string name = {});
};
using TexturePtr = std::shared_ptr<Texture>;

// PNG through libpng. Decoding failures give null with a logged reason naming the source.
TexturePtr DecodePng(const std::uint8_t* data, std::size_t size, const std::string& nameForLog);
TexturePtr LoadPngFile(const std::string& path);
// A picture from the gallery: loaded, then scaled down (keeping its proportions) so that its longer side is
// at most `maxSize`; maxSize <= 0 keeps the size.
TexturePtr LoadPngFile(const std::string& path, int maxSize);
// An area-averaged copy scaled down to fit maxSize x maxSize (the same texture when it already fits).
TexturePtr ScaleToFit(const TexturePtr& tex, int maxSize);
// withAlpha = false writes RGB 8 bits per channel (the pictures the game saves for the gallery).
bool EncodePng(const Texture& tex, std::vector<std::uint8_t>& out, bool withAlpha = true);
// PNG of width x height RGBA8 rows (rows from the top, `stride` bytes apart), straight or premultiplied alpha
// (then written straight); rows are filtered and deflated in strips on several threads into one stream.
// Logs nothing (writer threads call it): false only for an empty or oversized picture or a deflate failure.
// `rowsRead`, when given, is called once with `context` (on any thread) as soon as the rows are no longer
// read: the caller may change them from then on while the deflate goes on.
bool EncodePngRows(const std::uint8_t* rows, std::size_t stride, int width, int height, bool premultiplied,
                   bool withAlpha, std::vector<std::uint8_t>& out, void (*rowsRead)(void*) = nullptr,
                   void* context = nullptr);
// The same rows encoded straight into a file, written atomically as WriteFileAtomically writes (the encoded
// pieces go to the file as they lie, not copied into one buffer first); the reason when it fails.
bool WritePngRowsToFile(const std::string& path, const std::uint8_t* rows, std::size_t stride, int width,
                        int height, bool premultiplied, bool withAlpha, std::string& reason,
                        void (*rowsRead)(void*) = nullptr, void* context = nullptr);
// Starts the encoder's threads and gives each its working memory (once a run; later calls return at once),
// so the first picture encodes as fast as the next. A renderer calls it when it is made.
void PreparePngEncoder();
// Atomic write (temporary file, then rename; missing folders are created); false with a logged reason on
// failure, leaving any previous file intact.
bool SavePngFile(const Texture& tex, const std::string& path, bool withAlpha = true);
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The same without logging (for writer threads: the log is the main thread's); the reason when it fails.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason);
// The file's bytes in pieces, written one after the other.
bool WriteFileAtomically(const std::string& path, std::span<const std::span<const std::uint8_t>> pieces,
                         std::string& reason);

}  // namespace engine
