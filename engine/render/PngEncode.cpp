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
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"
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
// Made at compile time: a capture's strips would otherwise wait, the first time, for one of them to divide
// 65536 entries.
struct Unpremultiply {
    std::array<std::array<std::uint8_t, 256>, 256> table{};
    constexpr Unpremultiply() {
        for (int a = 1; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                table[std::size_t(a)][std::size_t(c)] = std::uint8_t(std::min<int>(255, (c * 255 + a / 2) / a));
    }
};
constexpr Unpremultiply kUnpremultiply;
const Unpremultiply& UnpremultiplyTable() { return kUnpremultiply; }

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

// Where a strip's deflate data goes: kept by the encoder from one picture to the next, so a picture writes
// into pages already there.
struct Output {
    std::unique_ptr<std::uint8_t[]> data;  // not zeroed: only the pages deflate writes are touched
    std::size_t capacity = 0;
};

struct Strip {
    int y0 = 0, y1 = 0;
    bool last = false;
    Output* output = nullptr;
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

// A strip's rows as one raw deflate stream continuing the previous strips': primed with a dictionary, fed a
// chunk of rows at a time (igzip keeps its own window), ended with a sync flush, or as the final block when
// the strip is the last.
class StripDeflate {
public:
    StripDeflate(Strip& st, std::size_t rawSize) : st_(st) {
        // Enough for rows that do not compress at all (stored blocks); grown should that ever fall short.
        room_ = rawSize + rawSize / 64 + 1024;
        Output& out = *st_.output;
        if (out.capacity < room_) {
            out.data.reset(new std::uint8_t[room_]);
            out.capacity = room_;
        }
        room_ = out.capacity;
        isal_deflate_init(&z_);
        z_.level = kLevel;
        z_.level_buf = LevelBuffer();
        z_.level_buf_size = std::uint32_t(kLevelBuffer);
        z_.gzip_flag = IGZIP_DEFLATE;
    }
    bool Prime(std::uint8_t* dict, std::size_t size) {
        return size == 0 || isal_deflate_set_dict(&z_, dict, std::uint32_t(size)) == COMP_OK;
    }
    // Deflates `size` bytes; `end` with the strip's last rows.
    bool Feed(std::uint8_t* data, std::size_t size, bool end) {
        z_.next_in = data;
        z_.avail_in = std::uint32_t(size);
        z_.end_of_stream = end && st_.last ? 1 : 0;
        z_.flush = end && !st_.last ? SYNC_FLUSH : NO_FLUSH;
        for (;;) {
            z_.next_out = st_.output->data.get() + z_.total_out;
            z_.avail_out = std::uint32_t(room_ - z_.total_out);
            if (isal_deflate(&z_) != COMP_OK) return false;
            // Fed rows are taken once igzip returns with output room to spare; an ending is complete once it
            // has also written the final block, or the flush (it then waits for a new block).
            bool done = z_.avail_in == 0 && z_.avail_out != 0;
            if (end) done = z_.avail_in == 0 && (st_.last ? z_.internal_state.state == ZSTATE_END
                                                           : z_.avail_out != 0 || z_.internal_state.state == ZSTATE_NEW_HDR);
            if (done) break;
            if (z_.avail_out != 0) return false;  // stopped short with room left: never expected
            std::unique_ptr<std::uint8_t[]> more(new std::uint8_t[room_ * 2]);
            std::memcpy(more.get(), st_.output->data.get(), z_.total_out);
            st_.output->data = std::move(more);
            room_ *= 2;
            st_.output->capacity = room_;
        }
        st_.deflatedSize = z_.total_out;
        return true;
    }

private:
    // igzip's working memory, one per thread and kept: the strips run on the pool's threads.
public:
    static std::uint8_t* LevelBuffer() {
        thread_local std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kLevelBuffer]());
        return buffer.get();
    }

private:
    Strip& st_;
    isal_zstream z_;
    std::size_t room_ = 0;
};

// Rows are filtered into this thread's buffer a chunk of about this size at a time.
constexpr std::size_t kChunkBytes = 128 * 1024;
std::uint8_t* ChunkBuffer(std::size_t bytes) {
    thread_local std::unique_ptr<std::uint8_t[]> buffer;
    thread_local std::size_t size = 0;
    if (size < bytes) {
        // Room for the chunks of rows up to 32 K bytes long, whatever the first picture's width.
        size = std::max(bytes, kChunkBytes + 32 * 1024);
        buffer.reset(new std::uint8_t[size]);
        std::memset(buffer.get(), 0, size);  // its pages are touched now, not in the middle of a picture
    }
    return buffer.get();
}

// Filters the strip's rows into this thread's chunk buffer and deflates them chunk by chunk, so a strip
// touches little memory of its own: the capture's first picture costs what the others do.
void EncodeStrip(const Source& s, Strip& st, RowsRead& read) {
    struct Reading {
        RowsRead& r;
        bool open = true;
        void Done() {
            if (open) r.One();
            open = false;
        }
        ~Reading() { Done(); }  // however the strip ends, the caller hears once
    } reading{read};
    const std::size_t rowBytes = 1 + std::size_t(s.width) * (s.withAlpha ? 4 : 3);
    // The rows just before the strip, as many as the deflate window holds, prime its dictionary.
    const int primeRows = st.y0 == 0 ? 0 : std::min<int>(st.y0, int((kWindow + rowBytes - 1) / rowBytes));
    const int chunkRows = std::max<int>(1, int(kChunkBytes / rowBytes));
    std::uint8_t* chunk = ChunkBuffer(rowBytes * std::size_t(std::max(chunkRows, primeRows)));
    st.rawSize = rowBytes * std::size_t(st.y1 - st.y0);
    StripDeflate deflate(st, st.rawSize);
    if (primeRows > 0) {
        const int first = st.y0 - primeRows;
        for (int y = first; y < st.y0; ++y) FilterRow(s, y, chunk + rowBytes * std::size_t(y - first));
        const std::size_t primeBytes = rowBytes * std::size_t(primeRows), dict = std::min(primeBytes, kWindow);
        if (!deflate.Prime(chunk + primeBytes - dict, dict)) return;
    }
    uLong adler = 1;
    for (int y0 = st.y0; y0 < st.y1; y0 += chunkRows) {
        const int y1 = std::min(st.y1, y0 + chunkRows);
        for (int y = y0; y < y1; ++y) FilterRow(s, y, chunk + rowBytes * std::size_t(y - y0));
        if (y1 == st.y1) reading.Done();  // the rest works on this strip's own bytes
        const std::size_t bytes = rowBytes * std::size_t(y1 - y0);
        adler = adler32_z(adler, chunk, bytes);
        if (!deflate.Feed(chunk, bytes, y1 == st.y1)) return;
    }
    st.adler = adler;
    st.ok = true;
    st.crc = crc32_z(0L, st.output->data.get(), st.deflatedSize);
}

// The strips' threads, kept from one picture to the next (starting sixteen threads for each capture took
// longer than some of them worked); pictures written at once take turns.
WorkerPool& EncodePool() {
    static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u)));
    return pool;
}

// One picture at a time: the strips write into the encoder's outputs, one per strip.
struct Encoder {
    std::mutex mutex;
    std::vector<Output> outputs;
};
Encoder& TheEncoder() {
    static Encoder e;
    return e;
}

void PrepareStripThreads() {
    EncodePool().Run(EncodePool().threads(), [](int) {
        StripDeflate::LevelBuffer();
        ChunkBuffer(0);
    });
    // Each strip's output, with the pages a screen's strip fills touched now.
    Encoder& e = TheEncoder();
    std::lock_guard lock(e.mutex);
    e.outputs.resize(std::size_t(EncodePool().threads()));
    for (Output& o : e.outputs) {
        constexpr std::size_t kTypical = 512 * 1024, kTouched = 128 * 1024;
        o.data.reset(new std::uint8_t[kTypical]);
        o.capacity = kTypical;
        std::memset(o.data.get(), 0, kTouched);
    }
}

int StripCount(int height, std::size_t bytes) {
    // Strips worth a thread: at least 256 KB of pixels each, at most one per thread of the pool.
    int byBytes = int(std::max<std::size_t>(1, bytes / (256 * 1024)));
    return std::clamp(std::min(EncodePool().threads(), byBytes), 1, std::max(1, height));
}
}  // namespace

void PreparePngEncoder() {
    static std::once_flag once;
    std::call_once(once, PrepareStripThreads);
}

namespace {
// The file's bytes as pieces: its start (signature, header, the IDAT chunk's start), the strips' deflate data
// in the encoder's outputs, and its end. Valid while the encoder's mutex is held.
struct Pieces {
    std::vector<std::uint8_t> head, tail;
    std::vector<std::span<const std::uint8_t>> all;
};

bool EncodePieces(const std::uint8_t* rows, std::size_t stride, int width, int height, bool premultiplied,
                  bool withAlpha, void (*rowsRead)(void*), void* context, Encoder& e, Pieces& p) {
    if (!rows || width <= 0 || height <= 0 || width > 65535 * 4 || height > 65535 * 4) {
        if (rowsRead) rowsRead(context);
        return false;
    }
    const Source s{rows, stride, width, height, premultiplied, withAlpha};
    const int count = StripCount(height, std::size_t(width) * height * 4);
    if (e.outputs.size() < std::size_t(count)) e.outputs.resize(std::size_t(count));
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[std::size_t(i)].y0 = int(std::int64_t(height) * i / count);
        strips[std::size_t(i)].y1 = int(std::int64_t(height) * (i + 1) / count);
        strips[std::size_t(i)].last = i == count - 1;
        strips[std::size_t(i)].output = &e.outputs[std::size_t(i)];
    }
    RowsRead read{{count}, rowsRead, context};
    EncodePool().Run(count, [&](int worker) { EncodeStrip(s, strips[std::size_t(worker)], read); });
    uLong adler = 1;
    std::size_t total = 0;
    for (const Strip& st : strips) {
        if (!st.ok) return false;
        adler = adler32_combine(adler, st.adler, z_off_t(st.rawSize));
        total += st.deflatedSize;
    }
    static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t>& head = p.head;
    head.assign(kSignature, kSignature + 8);
    std::uint8_t ihdr[13];
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = std::uint8_t(std::uint32_t(width) >> (24 - 8 * i));
        ihdr[4 + i] = std::uint8_t(std::uint32_t(height) >> (24 - 8 * i));
    }
    ihdr[8] = 8;                    // bits per channel
    ihdr[9] = withAlpha ? 6 : 2;    // RGBA or RGB
    ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
    Chunk(head, "IHDR", ihdr, sizeof ihdr);
    // One IDAT chunk: the zlib header (fast level), the strips' deflate data, the Adler-32 of all the rows.
    // Its CRC joins the strips' own, so no thread reads the whole chunk again.
    Put32(head, std::uint32_t(2 + total + 4));
    const std::size_t at = head.size();
    static const std::uint8_t kIdatStart[6] = {'I', 'D', 'A', 'T', 0x78, 0x01};
    head.insert(head.end(), kIdatStart, kIdatStart + 6);
    uLong crc = crc32(0L, head.data() + at, 6);
    p.all.assign(1, std::span<const std::uint8_t>(head));
    for (const Strip& st : strips) {
        p.all.emplace_back(st.output->data.get(), st.deflatedSize);
        crc = crc32_combine(crc, st.crc, z_off_t(st.deflatedSize));
    }
    std::vector<std::uint8_t>& tail = p.tail;
    tail.clear();
    Put32(tail, std::uint32_t(adler));
    crc = crc32(crc, tail.data(), 4);
    Put32(tail, std::uint32_t(crc));
    Chunk(tail, "IEND", nullptr, 0);
    p.all.emplace_back(tail);
    return true;
}
}  // namespace

bool EncodePngRows(const std::uint8_t* rows, std::size_t stride, int width, int height, bool premultiplied,
                   bool withAlpha, std::vector<std::uint8_t>& out, void (*rowsRead)(void*), void* context) {
    out.clear();
    Encoder& e = TheEncoder();
    std::lock_guard lock(e.mutex);
    Pieces p;
    if (!EncodePieces(rows, stride, width, height, premultiplied, withAlpha, rowsRead, context, e, p)) return false;
    std::size_t size = 0;
    for (const auto& piece : p.all) size += piece.size();
    out.reserve(size);
    for (const auto& piece : p.all) out.insert(out.end(), piece.begin(), piece.end());
    return true;
}

bool WritePngRowsToFile(const std::string& path, const std::uint8_t* rows, std::size_t stride, int width,
                        int height, bool premultiplied, bool withAlpha, std::string& reason,
                        void (*rowsRead)(void*), void* context) {
    Encoder& e = TheEncoder();
    std::lock_guard lock(e.mutex);
    Pieces p;
    if (!EncodePieces(rows, stride, width, height, premultiplied, withAlpha, rowsRead, context, e, p)) {
        reason = "png: cannot encode the picture for " + path;
        return false;
    }
    return WriteFileAtomically(path, p.all, reason);
}

}  // namespace engine
