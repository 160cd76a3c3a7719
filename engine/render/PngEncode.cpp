// The PNG writer for pictures the game takes while it runs (captures, shots, saved pictures). libpng writes a
// 1920 x 1080 picture on one core in tens of milliseconds; here the rows are cut into strips, and each strip
// is unpremultiplied (when it comes from the framebuffer), filtered with "sub" and deflated on its own thread
// in the same pass. The strips' deflate streams join into one zlib stream: each but the last ends on a byte
// boundary with an empty stored block (a sync flush) and starts from the 32 KB that precede it as its
// dictionary, so the file is one valid PNG and compresses as well as a single stream would.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr std::size_t kWindow = 32768;
constexpr int kLevel = 1;  // the fast level: captures are taken while the game runs
constexpr int kStrategy = Z_DEFAULT_STRATEGY;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    Put32(out, std::uint32_t(size));
    std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + at, uInt(4));
    crc = crc32_z(crc, data, size);
    Put32(out, std::uint32_t(crc));
}

// Straight colour from premultiplied: exact (rounded) division, one table row per alpha.
struct Unpremultiply {
    std::array<std::array<std::uint8_t, 256>, 256> table;
    Unpremultiply() {
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                table[std::size_t(a)][std::size_t(c)] =
                    a == 0 ? 0 : std::uint8_t(std::min<int>(255, (c * 255 + a / 2) / a));
    }
};
const Unpremultiply& UnpremultiplyTable() {
    static const Unpremultiply t;
    return t;
}

struct Source {
    const std::uint8_t* rows;  // RGBA8, rows from the top
    std::size_t stride;        // bytes from one row to the next
    int width, height;
    bool premultiplied, withAlpha;
};

// One row as PNG wants it: the filter byte (1, sub), then each byte less the same channel of the pixel to
// its left. Opaque pixels are copied, others divided by their alpha when they come premultiplied.
void FilterRow(const Source& s, int y, std::uint8_t* out) {
    const std::uint8_t* p = s.rows + std::size_t(y) * s.stride;
    const auto& un = UnpremultiplyTable().table;
    *out++ = 1;
    std::uint8_t pr = 0, pg = 0, pb = 0, pa = 0;
    if (s.withAlpha) {
        for (int x = 0; x < s.width; ++x, p += 4, out += 4) {
            std::uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
            if (s.premultiplied && a != 255) {
                r = un[a][r];
                g = un[a][g];
                b = un[a][b];
            }
            out[0] = std::uint8_t(r - pr);
            out[1] = std::uint8_t(g - pg);
            out[2] = std::uint8_t(b - pb);
            out[3] = std::uint8_t(a - pa);
            pr = r; pg = g; pb = b; pa = a;
        }
        return;
    }
    for (int x = 0; x < s.width; ++x, p += 4, out += 3) {
        std::uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
        if (s.premultiplied && a != 255) {
            r = un[a][r];
            g = un[a][g];
            b = un[a][b];
        }
        out[0] = std::uint8_t(r - pr);
        out[1] = std::uint8_t(g - pg);
        out[2] = std::uint8_t(b - pb);
        pr = r; pg = g; pb = b;
    }
}

struct Strip {
    int y0 = 0, y1 = 0;
    bool last = false;
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t rawSize = 0;
    bool ok = false;
};

// Counts the strips still reading the caller's rows; the last one to finish tells the caller.
struct RowsRead {
    std::atomic<int> left;
    void (*done)(void*);
    void* context;
    void One() {
        if (left.fetch_sub(1) == 1 && done) done(context);
    }
};

void EncodeStrip(const Source& s, Strip& st, RowsRead& read) {
    const std::size_t rowBytes = 1 + std::size_t(s.width) * (s.withAlpha ? 4 : 3);
    // The rows just before the strip, as many as the deflate window holds, prime its dictionary.
    const int primeRows = st.y0 == 0 ? 0 : std::min<int>(st.y0, int((kWindow + rowBytes - 1) / rowBytes));
    const int first = st.y0 - primeRows;
    std::vector<std::uint8_t> raw(rowBytes * std::size_t(st.y1 - first));
    for (int y = first; y < st.y1; ++y) FilterRow(s, y, raw.data() + rowBytes * std::size_t(y - first));
    read.One();  // the rest works on this strip's own bytes
    const std::size_t primeBytes = rowBytes * std::size_t(primeRows);
    const std::uint8_t* data = raw.data() + primeBytes;
    st.rawSize = raw.size() - primeBytes;
    st.adler = adler32_z(1L, data, st.rawSize);

    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, kStrategy) != Z_OK) return;
    if (primeBytes) {
        std::size_t dict = std::min(primeBytes, kWindow);
        deflateSetDictionary(&z, raw.data() + primeBytes - dict, uInt(dict));
    }
    st.deflated.resize(deflateBound(&z, uLong(st.rawSize)) + 16);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(st.rawSize);
    z.next_out = st.deflated.data();
    z.avail_out = uInt(st.deflated.size());
    int rc = deflate(&z, st.last ? Z_FINISH : Z_SYNC_FLUSH);
    st.ok = st.last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    st.deflated.resize(z.total_out);
    deflateEnd(&z);
}

int StripCount(int height, std::size_t bytes) {
    // Strips worth a thread: at least 256 KB of pixels each, at most one per core (and at most 8).
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    int byBytes = int(std::max<std::size_t>(1, bytes / (256 * 1024)));
    return std::clamp(std::min({int(cores), 8, byBytes}), 1, std::max(1, height));
}
}  // namespace

bool EncodePngRows(const std::uint8_t* rows, std::size_t stride, int width, int height, bool premultiplied,
                   bool withAlpha, std::vector<std::uint8_t>& out, void (*rowsRead)(void*), void* context) {
    out.clear();
    if (!rows || width <= 0 || height <= 0 || width > 65535 * 4 || height > 65535 * 4) {
        if (rowsRead) rowsRead(context);
        return false;
    }
    const Source s{rows, stride, width, height, premultiplied, withAlpha};
    const int count = StripCount(height, std::size_t(width) * height * 4);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[std::size_t(i)].y0 = int(std::int64_t(height) * i / count);
        strips[std::size_t(i)].y1 = int(std::int64_t(height) * (i + 1) / count);
        strips[std::size_t(i)].last = i == count - 1;
    }
    RowsRead read{{count}, rowsRead, context};
    {
        std::vector<std::jthread> workers;
        workers.reserve(std::size_t(count - 1));
        for (int i = 1; i < count; ++i)
            workers.emplace_back([&s, &st = strips[std::size_t(i)], &read] { EncodeStrip(s, st, read); });
        EncodeStrip(s, strips[0], read);
    }
    uLong adler = 1;
    std::size_t total = 0;
    for (const Strip& st : strips) {
        if (!st.ok) return false;
        adler = adler32_combine(adler, st.adler, z_off_t(st.rawSize));
        total += st.deflated.size();
    }
    static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    out.reserve(total + 128);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::uint8_t ihdr[13];
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = std::uint8_t(std::uint32_t(width) >> (24 - 8 * i));
        ihdr[4 + i] = std::uint8_t(std::uint32_t(height) >> (24 - 8 * i));
    }
    ihdr[8] = 8;                    // bits per channel
    ihdr[9] = withAlpha ? 6 : 2;    // RGBA or RGB
    ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
    Chunk(out, "IHDR", ihdr, sizeof ihdr);
    // One IDAT chunk: the zlib header (fast level), the strips' deflate data, the Adler-32 of all the rows.
    std::vector<std::uint8_t> idat;
    idat.reserve(total + 6);
    idat.push_back(0x78);
    idat.push_back(0x01);
    for (const Strip& st : strips) idat.insert(idat.end(), st.deflated.begin(), st.deflated.end());
    for (int i = 0; i < 4; ++i) idat.push_back(std::uint8_t(adler >> (24 - 8 * i)));
    Chunk(out, "IDAT", idat.data(), idat.size());
    Chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace engine
