// The PNG writer for pictures the game takes while it runs (captures, shots, saved pictures). libpng writes a
// 1920 x 1080 picture on one core in tens of milliseconds; here the rows are cut into strips, and each strip
// is unpremultiplied (when it comes from the framebuffer), filtered with "sub" and deflated on its own thread
// in the same pass. The strips' deflate streams join into one zlib stream: each but the last ends on a byte
// boundary with an empty stored block (a sync flush) and starts from the 32 KB that precede it as its
// dictionary, so the file is one valid PNG and compresses as well as a single stream would.
// The deflate is ISA-L's igzip at its level 1: on a busy 1080p screen it is about twice as fast as zlib's
// fastest level over the same strips, and its file is some 5 % smaller. zlib still gives the checksums and
// their combining.
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr std::size_t kWindow = 32768;
// igzip's level 1 with the level buffer size it suggests. Level 0 is a little faster but its files are a
// sixth bigger; levels 2 and 3 are slower and no smaller.
constexpr std::uint32_t kLevel = 1;
constexpr std::size_t kLevelBuffer = ISAL_DEF_LVL1_DEFAULT;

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
    std::unique_ptr<std::uint8_t[]> deflated;  // not zeroed: only the pages deflate writes are touched
    std::size_t deflatedSize = 0;
    uLong adler = 1;  // of the strip's filtered rows
    uLong crc = 0;    // of its deflate data, for the IDAT chunk's CRC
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

// The strip's rows as one raw deflate stream continuing the previous strips': primed with `dict`, ended with
// a sync flush, or as the final block when the strip is the last.
bool Deflate(Strip& st, std::uint8_t* data, std::size_t size, std::uint8_t* dict, std::size_t dictSize) {
    std::unique_ptr<std::uint8_t[]> levelBuffer(new std::uint8_t[kLevelBuffer]);
    isal_zstream z;
    isal_deflate_init(&z);
    z.level = kLevel;
    z.level_buf = levelBuffer.get();
    z.level_buf_size = std::uint32_t(kLevelBuffer);
    z.gzip_flag = IGZIP_DEFLATE;
    if (dictSize && isal_deflate_set_dict(&z, dict, std::uint32_t(dictSize)) != COMP_OK) return false;
    z.next_in = data;
    z.avail_in = std::uint32_t(size);
    z.end_of_stream = st.last ? 1 : 0;
    z.flush = st.last ? NO_FLUSH : SYNC_FLUSH;
    // Enough for rows that do not compress at all (stored blocks); grown should that ever fall short.
    std::size_t room = size + size / 64 + 1024;
    st.deflated.reset(new std::uint8_t[room]);
    for (;;) {
        z.next_out = st.deflated.get() + z.total_out;
        z.avail_out = std::uint32_t(room - z.total_out);
        if (isal_deflate(&z) != COMP_OK) return false;
        // A flush is complete once igzip returns with output room to spare (or waits for a new block).
        const bool done = z.avail_in == 0 && (st.last ? z.internal_state.state == ZSTATE_END
                                                       : z.avail_out != 0 || z.internal_state.state == ZSTATE_NEW_HDR);
        if (done) break;
        if (z.avail_out != 0) return false;  // stopped short with room left: never expected
        std::unique_ptr<std::uint8_t[]> more(new std::uint8_t[room * 2]);
        std::memcpy(more.get(), st.deflated.get(), z.total_out);
        st.deflated = std::move(more);
        room *= 2;
    }
    st.deflatedSize = z.total_out;
    return true;
}

void EncodeStrip(const Source& s, Strip& st, RowsRead& read) {
    const std::size_t rowBytes = 1 + std::size_t(s.width) * (s.withAlpha ? 4 : 3);
    // The rows just before the strip, as many as the deflate window holds, prime its dictionary.
    const int primeRows = st.y0 == 0 ? 0 : std::min<int>(st.y0, int((kWindow + rowBytes - 1) / rowBytes));
    const int first = st.y0 - primeRows;
    const std::size_t rawBytes = rowBytes * std::size_t(st.y1 - first);
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawBytes]);
    for (int y = first; y < st.y1; ++y) FilterRow(s, y, raw.get() + rowBytes * std::size_t(y - first));
    read.One();  // the rest works on this strip's own bytes
    const std::size_t primeBytes = rowBytes * std::size_t(primeRows);
    std::uint8_t* data = raw.get() + primeBytes;
    st.rawSize = rawBytes - primeBytes;
    st.adler = adler32_z(1L, data, st.rawSize);
    const std::size_t dict = std::min(primeBytes, kWindow);
    st.ok = Deflate(st, data, st.rawSize, data - dict, dict);
    if (st.ok) st.crc = crc32_z(0L, st.deflated.get(), st.deflatedSize);
}

int StripCount(int height, std::size_t bytes) {
    // Strips worth a thread: at least 256 KB of pixels each, at most one per core (and at most 16).
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    int byBytes = int(std::max<std::size_t>(1, bytes / (256 * 1024)));
    return std::clamp(std::min({int(cores), 16, byBytes}), 1, std::max(1, height));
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
        total += st.deflatedSize;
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
    // Its CRC joins the strips' own, so no thread reads the whole chunk again.
    Put32(out, std::uint32_t(2 + total + 4));
    const std::size_t at = out.size();
    static const std::uint8_t kIdatStart[6] = {'I', 'D', 'A', 'T', 0x78, 0x01};
    out.insert(out.end(), kIdatStart, kIdatStart + 6);
    uLong crc = crc32(0L, out.data() + at, 6);
    for (const Strip& st : strips) {
        out.insert(out.end(), st.deflated.get(), st.deflated.get() + st.deflatedSize);
        crc = crc32_combine(crc, st.crc, z_off_t(st.deflatedSize));
    }
    Put32(out, std::uint32_t(adler));
    crc = crc32(crc, out.data() + out.size() - 4, 4);
    Put32(out, std::uint32_t(crc));
    Chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace engine
