// The chunks are walked (each one's CRC checked), the image data inflated in one go, each scan line
// unfiltered in place and the samples widened to RGBA.
#include "engine/texture/PngInflater.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef DS_HAVE_ZLIB
#include <zlib.h>
#endif

namespace engine {

namespace {

uint32_t Big32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

struct Header {
    uint32_t width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    int channels = 0;
};

int ChannelsOf(int colorType) {
    switch (colorType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes the filter of one scan line against the one above (zeros for the first).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp) {
    switch (type) {
        case 0: return true;
        case 1:
            for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bytes; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                row[i] = static_cast<uint8_t>(row[i] + ((left + above[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < bytes; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0, upLeft = i >= bpp ? above[i - bpp] : 0;
                row[i] = static_cast<uint8_t>(row[i] + Paeth(left, above[i], upLeft));
            }
            return true;
        default: return false;
    }
}

void Widen(const Header& h, const uint8_t* line, const std::vector<uint8_t>& palette, const std::vector<uint8_t>& alphas,
           uint8_t* rgba) {
    for (uint32_t x = 0; x < h.width; ++x, rgba += 4) {
        const uint8_t* s = line + static_cast<size_t>(x) * static_cast<size_t>(h.channels);
        switch (h.colorType) {
            case 0: rgba[0] = rgba[1] = rgba[2] = s[0], rgba[3] = 255; break;
            case 4: rgba[0] = rgba[1] = rgba[2] = s[0], rgba[3] = s[1]; break;
            case 2: std::memcpy(rgba, s, 3), rgba[3] = 255; break;
            case 6: std::memcpy(rgba, s, 4); break;
            case 3: {
                const size_t i = s[0];
                if (i * 3 + 2 < palette.size()) std::memcpy(rgba, &palette[i * 3], 3);
                else rgba[0] = rgba[1] = rgba[2] = 0;
                rgba[3] = i < alphas.size() ? alphas[i] : 255;
                break;
            }
        }
    }
}

}  // namespace

PngInflate InflatePng(std::string_view bytes, DecodedPng& out, std::string& why) {
#ifdef DS_HAVE_ZLIB
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    Header h;
    std::vector<uint8_t> compressed, palette, alphas;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > bytes.size()) {
            why = "the PNG ends inside a chunk";
            return PngInflate::kDamaged;
        }
        const uint32_t length = Big32(data + at);
        if (length > bytes.size() - at - 12) {
            why = "the PNG ends inside a chunk";
            return PngInflate::kDamaged;
        }
        const uint8_t* type = data + at + 4;
        const uint8_t* body = type + 4;
        if (crc32(0, type, length + 4) != Big32(body + length)) {
            why = "a PNG chunk fails its check";
            return PngInflate::kDamaged;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            h.width = Big32(body), h.height = Big32(body + 4), h.depth = body[8], h.colorType = body[9];
            h.interlace = body[12];
            h.channels = ChannelsOf(h.colorType);
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(body, body + length);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            alphas.assign(body, body + length);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (h.depth != 8 || h.channels == 0 || h.interlace != 0 || (h.colorType != 3 && !alphas.empty()))
        return PngInflate::kUnsupported;
    if (h.width == 0 || h.height == 0 || h.width > 1u << 14 || h.height > 1u << 14) {
        why = "the PNG's size is out of range";
        return PngInflate::kDamaged;
    }
    const size_t lineBytes = static_cast<size_t>(h.width) * static_cast<size_t>(h.channels);
    std::vector<uint8_t> lines((lineBytes + 1) * h.height);
    uLongf inflated = static_cast<uLongf>(lines.size());
    if (uncompress(lines.data(), &inflated, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        inflated != lines.size()) {
        why = "the PNG's image data do not inflate to its size";
        return PngInflate::kDamaged;
    }
    const std::vector<uint8_t> zeros(lineBytes, 0);
    out.width = static_cast<int32_t>(h.width);
    out.height = static_cast<int32_t>(h.height);
    out.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
    for (uint32_t y = 0; y < h.height; ++y) {
        uint8_t* line = lines.data() + y * (lineBytes + 1);
        const uint8_t* above = y > 0 ? line - (lineBytes + 1) : zeros.data();
        if (!Unfilter(line[0], line + 1, above, lineBytes, static_cast<size_t>(h.channels))) {
            why = "a PNG scan line has an unknown filter";
            return PngInflate::kDamaged;
        }
        // The unfiltered samples move one byte left, so the next line's "above" is contiguous.
        std::memmove(line, line + 1, lineBytes);
        Widen(h, line, palette, alphas, out.rgba.data() + static_cast<size_t>(y) * h.width * 4);
    }
    return PngInflate::kDecoded;
#else
    (void)bytes;
    (void)out;
    (void)why;
    return PngInflate::kUnsupported;
#endif
}

}  // namespace engine
