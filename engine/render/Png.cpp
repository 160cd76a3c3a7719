// PNG decoding through libpng (encoding is in PngEncode.cpp), scaling, and the atomic picture write.
#include <atomic>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A damaged header must not make us allocate gigabytes: nothing the game draws is larger than this.
constexpr std::uint32_t kMaxSide = 16384;
// Tighter than the side limit for large squares: 16384 x 4096 just passes, 16384 x 4097 does not.
// At four bytes a pixel this caps a decoded texture at 256 MiB.
constexpr std::uint64_t kMaxPixels = std::uint64_t(8192) * 8192;
}  // namespace

// The counter starts at 1, so 0 is not handed out. Relaxed order is enough because callers on
// several threads need distinct numbers, not ordering of other memory.
std::uint64_t NextTextureSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Negative sides become 0, and the pixels start as transparent black. The size_t cast comes first
// so that the byte count is not multiplied in int.
std::shared_ptr<Texture> Texture::Create(int w, int h, std::string name) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(0, w);
    t->height = std::max(0, h);
    t->rgba.assign(std::size_t(t->width) * t->height * 4, 0);
    t->name = std::move(name);
    return t;
}

TexturePtr DecodePng(const std::uint8_t* data, std::size_t size, const std::string& nameForLog) {
    // The size test must come before png_sig_cmp, which reads eight bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        Log::Error("png: " + nameForLog + " is not a PNG file");
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        Log::Error("png: cannot read " + nameForLog + ": " + image.message);
        return nullptr;
    }
    // The header alone has been read so far, so an oversized picture is refused before its pixel
    // buffer is allocated.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        std::uint64_t(image.width) * image.height > kMaxPixels) {
        Log::Error("png: " + nameForLog + " has an unsupported size " + std::to_string(image.width) + "x" +
                   std::to_string(image.height));
        png_image_free(&image);
        return nullptr;
    }
    // Asking for RGBA makes libpng convert palette, grey and 16-bit pictures to four 8-bit
    // channels, which is the layout of the buffer allocated next. The row stride of 0 passed below
    // means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    auto tex = Texture::Create(int(image.width), int(image.height), nameForLog);
    if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
        Log::Error("png: cannot decode " + nameForLog + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return tex;
}

TexturePtr LoadPngFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadFileChecked(path, bytes, &why)) {
        Log::Error("png: cannot read " + path + ": " + why);
        return nullptr;
    }
    return DecodePng(bytes.data(), bytes.size(), path);
}

TexturePtr LoadPngFile(const std::string& path, int maxSize) {
    TexturePtr t = LoadPngFile(path);
    return t && maxSize > 0 ? ScaleToFit(t, maxSize) : t;
}

TexturePtr ScaleToFit(const TexturePtr& tex, int maxSize) {
    // Never enlarges: a picture that already fits comes back as the same shared texture, not a
    // copy.
    if (!tex || maxSize <= 0 || (tex->width <= maxSize && tex->height <= maxSize)) return tex;
    // One factor for both sides keeps the proportions: 2000 x 1000 with maxSize 512 gives 512 x
    // 256. The floor of 1 matters for thin pictures, as 4000 x 3 would otherwise round to a height
    // of 0.
    double k = double(maxSize) / double(std::max(tex->width, tex->height));
    int w = std::max(1, int(std::lround(tex->width * k))), h = std::max(1, int(std::lround(tex->height * k)));
    auto out = Texture::Create(w, h, tex->name);
    // Each target pixel averages the source texels under it, weighted by alpha so that transparent texels
    // lend no colour.
    for (int y = 0; y < h; ++y) {
        // Neighbouring ranges meet without gap or overlap: 5 rows scaled to 2 give 0..2 and 2..5,
        // ends excluded. Each holds at least one row, so n below cannot be 0.
        int y0 = int(std::int64_t(y) * tex->height / h), y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * tex->height / h));
        for (int x = 0; x < w; ++x) {
            int x0 = int(std::int64_t(x) * tex->width / w), x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * tex->width / w));
            std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = tex->pixel(sx, sy);
                    r += std::uint64_t(p[0]) * p[3];
                    g += std::uint64_t(p[1]) * p[3];
                    b += std::uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            std::uint8_t* d = out->pixel(x, y);
            // An opaque red texel averaged with a fully transparent one gives r = 255 * 255 / 255
            // = 255 and alpha (255 + 1) / 2 = 128, so the red is not darkened. With no alpha at
            // all the colour is set to 0 instead of dividing by zero.
            d[0] = a ? std::uint8_t(r / a) : 0;
            d[1] = a ? std::uint8_t(g / a) : 0;
            d[2] = a ? std::uint8_t(b / a) : 0;
            d[3] = std::uint8_t((a + n / 2) / n);
        }
    }
    return out;
}

bool EncodePng(const Texture& tex, std::vector<std::uint8_t>& out, bool withAlpha) {
    out.clear();
    if (tex.empty() || tex.rgba.size() < std::size_t(tex.width) * tex.height * 4) {
        Log::Error("png: cannot encode an empty picture " + tex.name);
        return false;
    }
    return EncodePngRows(tex.rgba.data(), std::size_t(tex.width) * 4, tex.width, tex.height, false, withAlpha, out);
}

// Writes everything to a temporary file and renames it over `path` at the end, so a reader finds
// the old file or the whole new one. `reason` is set only on failure.
bool WriteFileAtomically(const std::string& path, std::span<const std::span<const std::uint8_t>> pieces,
                         std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // An error here is not reported by itself; if the directory is still missing, the open below
    // fails and gives the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = TemporaryNameFor(path);  // one per write: two writes of a name never share it
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = "png: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // One call for all the pieces where the system takes them at once; what a short write leaves, again.
    std::vector<iovec> left;
    // Empty pieces must stay out: a trailing one would never be consumed below, and writev would
    // return 0 forever.
    for (const auto& piece : pieces)
        if (!piece.empty()) left.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    bool ok = true;
    std::size_t first = 0;
    while (first < left.size()) {
        // writev rejects a call with more than IOV_MAX entries, so longer lists go out in batches.
        const int n = int(std::min<std::size_t>(left.size() - first, IOV_MAX));
        ssize_t w = ::writev(fd, left.data() + first, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // Steps past what was written: with pieces of 100 and 50 bytes and w = 120, the first is
        // finished and the second moves on by 20, leaving 30 for the next call.
        for (std::size_t done = std::size_t(w); done > 0 && first < left.size();) {
            iovec& v = left[first];
            const std::size_t take = std::min(done, v.iov_len);
            v.iov_base = static_cast<std::uint8_t*>(v.iov_base) + take;
            v.iov_len -= take;
            done -= take;
            if (v.iov_len == 0) ++first;
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // The message is built before the unlink, which may change errno.
        reason = "png: cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
    }
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    const std::span<const std::uint8_t> whole(bytes);
    return WriteFileAtomically(path, std::span(&whole, 1), reason);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string reason;
    if (WriteFileAtomically(path, bytes, reason)) return true;
    Log::Error(reason);
    return false;
}

// The picture is encoded in memory first, so a failed encoding leaves an existing file at `path`
// untouched.
bool SavePngFile(const Texture& tex, const std::string& path, bool withAlpha) {
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(tex, bytes, withAlpha)) {
        Log::Error("png: cannot encode " + path);
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

}  // namespace engine
