// PNG writing: scan lines without filters, deflated by zlib at level 1, or stored when there is no zlib.
#include "engine/render/PngWriter.h"

#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#ifdef DS_HAVE_ZLIB
#include <zlib.h>
#endif

namespace engine {

namespace {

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

uint32_t Crc(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = CrcTable()[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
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
// The scan lines deflated as they are read from the frame: no copy of the frame, and an output that
// grows with what is written rather than with the frame's size.
std::string FastZlib(int32_t width, int32_t height, const uint8_t* rgba, size_t stride, std::string& why) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        why = "cannot compress the picture";
        return {};
    }
    std::string out;
    char chunk[64 * 1024];
    const auto feed = [&](const uint8_t* bytes, size_t n, int flush) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = static_cast<uInt>(n);
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            rc = deflate(&z, flush);
            out.append(chunk, sizeof chunk - z.avail_out);
        } while (rc == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
        return flush == Z_FINISH ? rc == Z_STREAM_END : rc == Z_OK || rc == Z_BUF_ERROR;
    };
    static constexpr uint8_t kNoFilter = 0;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    bool ok = true;
    for (int32_t y = 0; ok && y < height; ++y) {
        const bool last = y + 1 == height;
        ok = feed(&kNoFilter, 1, Z_NO_FLUSH) &&
             feed(rgba + stride * static_cast<size_t>(y), rowBytes, last ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&z);
    if (!ok) {
        why = "cannot compress the picture";
        return {};
    }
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
