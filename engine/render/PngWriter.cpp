// PNG writing: scan lines without filters, deflated by zlib at level 1 in bands on a few threads, or
// stored when there is no zlib.
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifdef DS_HAVE_ZLIB
#include <zlib.h>
#endif
#ifdef DS_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine {

namespace {

#ifndef DS_HAVE_ZLIB
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}
#endif

uint32_t Crc(std::string_view bytes) {
#ifdef DS_HAVE_ZLIB
    // zlib's is several bytes a step: the image data are most of the file.
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
#else
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = CrcTable()[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
#endif
}

void PutBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    out.append(body);
    PutBig32(out, Crc(body));
}

#ifndef DS_HAVE_ZLIB
// The image data as PNG scan lines (filter byte 0 before each row).
std::string ScanLines(int32_t width, int32_t height, const uint8_t* rgba, size_t stride) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(rgba + stride * static_cast<size_t>(y)), rowBytes);
    }
    return raw;
}
#endif

#ifdef DS_HAVE_ZLIB
// libdeflate's sums several bytes a step with vector instructions; zlib's is the fallback.
uLong Adler(uLong adler, const uint8_t* bytes, size_t n) {
#ifdef DS_HAVE_LIBDEFLATE
    return libdeflate_adler32(static_cast<uint32_t>(adler), bytes, n);
#else
    return adler32(adler, bytes, static_cast<uInt>(n));
#endif
}

// One band of rows deflated on its own as a piece of one stream: raw deflate ending on a byte boundary
// (the last band ends the stream), with the Adler-32 of its scan lines for the stream's trailer.
struct Band {
    int32_t firstRow = 0;
    int32_t endRow = 0;
    bool last = false;
    std::string deflated;
    uLong adler = 1;
    bool ok = false;
};

// The scan lines are deflated as they are read from the frame: no copy of it is made.
void DeflateBand(int32_t width, const uint8_t* rgba, size_t stride, Band& band) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    char chunk[64 * 1024];
    const auto feed = [&](const uint8_t* bytes, size_t n, int flush) {
        band.adler = Adler(band.adler, bytes, n);
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = static_cast<uInt>(n);
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            rc = deflate(&z, flush);
            band.deflated.append(chunk, sizeof chunk - z.avail_out);
        } while (rc == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
        return flush == Z_FINISH ? rc == Z_STREAM_END : rc == Z_OK || rc == Z_BUF_ERROR;
    };
    static constexpr uint8_t kNoFilter = 0;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    bool ok = true;
    for (int32_t y = band.firstRow; ok && y < band.endRow; ++y) {
        const int flush = y + 1 < band.endRow ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        ok = feed(&kNoFilter, 1, Z_NO_FLUSH) && feed(rgba + stride * static_cast<size_t>(y), rowBytes, flush);
    }
    deflateEnd(&z);
    band.ok = ok;
}

// A zlib stream of the scan lines at the fastest level, its bands deflated side by side on a few
// threads: the deflating is most of a screenshot's cost.
std::string FastZlib(int32_t width, int32_t height, const uint8_t* rgba, size_t stride, std::string& why) {
    constexpr int32_t kMinBandRows = 128;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int32_t count = std::clamp<int32_t>(height / kMinBandRows, 1, static_cast<int32_t>(std::min(cores, 4u)));
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        bands[static_cast<size_t>(i)].firstRow = static_cast<int32_t>(static_cast<int64_t>(height) * i / count);
        bands[static_cast<size_t>(i)].endRow = static_cast<int32_t>(static_cast<int64_t>(height) * (i + 1) / count);
        bands[static_cast<size_t>(i)].last = i + 1 == count;
    }
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < bands.size(); ++i) {
        try {
            helpers.emplace_back(DeflateBand, width, rgba, stride, std::ref(bands[i]));
        } catch (const std::system_error&) {
            DeflateBand(width, rgba, stride, bands[i]);  // no thread to be had: this one does it
        }
    }
    DeflateBand(width, rgba, stride, bands[0]);
    for (std::thread& t : helpers) t.join();
    std::string out("\x78\x01", 2);  // deflate, 32 KB window, fastest level
    uLong adler = 1;
    const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
    for (const Band& band : bands) {
        if (!band.ok) {
            why = "cannot compress the picture";
            return {};
        }
        out.append(band.deflated);
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(rowBytes * static_cast<size_t>(band.endRow - band.firstRow)));
    }
    PutBig32(out, static_cast<uint32_t>(adler));
    return out;
}
#else
std::string StoredZlib(std::string_view raw) {
    constexpr size_t kBlock = 65535;
    std::string out("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (char ch : raw) {
        a = (a + static_cast<uint8_t>(ch)) % 65521u;
        b = (b + a) % 65521u;
    }
    size_t at = 0;
    do {
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        const auto len = static_cast<uint16_t>(n);
        const auto nlen = static_cast<uint16_t>(~len);
        out.push_back(static_cast<char>(len & 0xFFu));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(nlen & 0xFFu));
        out.push_back(static_cast<char>(nlen >> 8));
        out.append(raw.substr(at, n));
        at += n;
    } while (at < raw.size());
    PutBig32(out, (b << 16) | a);
    return out;
}
#endif

}  // namespace

bool WritePng(const std::string& path, int32_t width, int32_t height, const uint8_t* rgba, size_t stride,
              std::string& why) {
    if (width <= 0 || height <= 0 || !rgba || stride < static_cast<size_t>(width) * 4) {
        why = "no pixels to write";
        return false;
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits per channel, RGBA, no interlace
    PutChunk(png, "IHDR", header);
#ifdef DS_HAVE_ZLIB
    const std::string data = FastZlib(width, height, rgba, stride, why);
    if (data.empty()) return false;
#else
    const std::string data = StoredZlib(ScanLines(width, height, rgba, stride));
#endif
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(png.data(), static_cast<std::streamsize>(png.size())) || !out.flush()) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
