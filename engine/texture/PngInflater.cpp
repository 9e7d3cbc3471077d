// The chunks are walked (each one's CRC checked), the image data inflated in one go, each scan line
// unfiltered (RGBA ones within the picture's own buffer, others in place and then widened to RGBA).
#include "engine/texture/PngInflater.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#ifdef DS_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#ifdef DS_HAVE_ZLIB
#include <zlib.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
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

// Paeth's predictor without branches: the distances of a + b - c to a, b and c are |b - c|, |a - c|
// and |a + b - 2c|.
inline uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : bc);
}

// Undoes one scan line's filter: `row` (the filtered bytes) into `out`, against `above` (the line above
// unfiltered, zeros for the first). `out` may be `row`, or start before it within the same buffer (each
// byte is read before any byte after it is written). Samples of `Bpp` bytes, so the loops unroll.
template <size_t Bpp>
bool UnfilterAs(uint8_t type, const uint8_t* row, const uint8_t* above, uint8_t* out, size_t bytes) {
    const size_t first = std::min(Bpp, bytes);
    switch (type) {
        case 0:
            if (out != row) std::memmove(out, row, bytes);  // `out` may also lie just before `row`
            return true;
        case 1:
            for (size_t i = 0; i < first; ++i) out[i] = row[i];
            for (size_t i = Bpp; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] + out[i - Bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < first; ++i) out[i] = static_cast<uint8_t>(row[i] + (above[i] >> 1));
            for (size_t i = Bpp; i < bytes; ++i)
                out[i] = static_cast<uint8_t>(row[i] + ((out[i - Bpp] + above[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < first; ++i) out[i] = static_cast<uint8_t>(row[i] + above[i]);  // Paeth(0, b, 0)
            for (size_t i = Bpp; i < bytes; ++i)
                out[i] = static_cast<uint8_t>(row[i] + Paeth(out[i - Bpp], above[i], above[i - Bpp]));
            return true;
        default: return false;
    }
}

#ifdef __SSE2__
__m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }
__m128i Choose(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
__m128i LoadPixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

// Paeth over RGBA pixels, the four channels of a pixel at once in 16-bit lanes (the one filter that
// cannot be done a byte at a time without a chain of branches). Same choices as Paeth() above.
void PaethRgba(const uint8_t* row, const uint8_t* above, uint8_t* out, size_t bytes) {
    const __m128i low = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();  // the pixels left and above-left
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        const __m128i b = LoadPixel(above + i);
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        const __m128i pc = Abs16(_mm_add_epi16(pa, pb));
        pa = Abs16(pa);
        pb = Abs16(pb);
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i nearest =
            Choose(_mm_cmpeq_epi16(smallest, pa), a, Choose(_mm_cmpeq_epi16(smallest, pb), b, c));
        a = _mm_and_si128(_mm_add_epi16(LoadPixel(row + i), nearest), low);
        const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(out + i, &pixel, 4);
        c = b;
    }
}
#endif

bool Unfilter(uint8_t type, const uint8_t* row, const uint8_t* above, uint8_t* out, size_t bytes, size_t bpp) {
#ifdef __SSE2__
    if (type == 4 && bpp == 4) {
        PaethRgba(row, above, out, bytes);
        return true;
    }
#endif
    switch (bpp) {
        case 1: return UnfilterAs<1>(type, row, above, out, bytes);
        case 2: return UnfilterAs<2>(type, row, above, out, bytes);
        case 3: return UnfilterAs<3>(type, row, above, out, bytes);
        default: return UnfilterAs<4>(type, row, above, out, bytes);
    }
}

uint32_t Crc32(const uint8_t* bytes, size_t n) {
#ifdef DS_HAVE_LIBDEFLATE
    return libdeflate_crc32(0, bytes, n);
#else
    return static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(n)));
#endif
}

bool ZlibHeaderSound(const std::vector<uint8_t>& compressed) {
    return compressed.size() >= 2 && (compressed[0] & 0x0F) == 8 && (compressed[0] >> 4) <= 7 &&
           (compressed[1] & 0x20) == 0 && ((compressed[0] << 8) | compressed[1]) % 31 == 0;
}

// The image data inflated into `lines`, which must come out exactly full. The chunks' CRCs already
// guard the compressed bytes, so the stream's own Adler-32 (a pass over every inflated byte) is not
// computed again: the zlib header is checked and the raw deflate data inflated, in one call.
bool InflateImageData(const std::vector<uint8_t>& compressed, std::span<uint8_t> lines) {
    if (!ZlibHeaderSound(compressed)) return false;
#ifdef DS_HAVE_LIBDEFLATE
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return false;
    // No count of bytes out asked for: anything but exactly `lines.size()` bytes is a failure.
    const libdeflate_result rc = libdeflate_deflate_decompress(
        inflater, compressed.data() + 2, compressed.size() - 2, lines.data(), lines.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    return rc == LIBDEFLATE_SUCCESS;
#else
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(compressed.data() + 2);
    z.avail_in = static_cast<uInt>(compressed.size() - 2);
    z.next_out = lines.data();
    z.avail_out = static_cast<uInt>(lines.size());
    const int rc = inflate(&z, Z_FINISH);
    const bool full = rc == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    return full;
#endif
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

// Gives `bytes` of storage to `buffer`, its pages first touched on a few threads: a new page costs
// microseconds of the system's time on its first write, and a big picture has thousands of them.
void ReserveTouched(std::vector<uint8_t>& buffer, size_t bytes) {
    constexpr size_t kMinBytesPerThread = size_t{1} << 20;
    buffer.reserve(bytes);
    uint8_t* storage = buffer.data();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::clamp<size_t>(bytes / kMinBytesPerThread, 1, std::min(cores, 4u));
    const auto touch = [storage, bytes, count](size_t part) {
        const size_t from = bytes * part / count, to = bytes * (part + 1) / count;
        std::memset(storage + from, 0, to - from);
    };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < count; ++part) {
        try {
            helpers.emplace_back(touch, part);
        } catch (const std::system_error&) {
            touch(part);  // no thread to be had: this one does it
        }
    }
    touch(0);
    for (std::thread& t : helpers) t.join();
}

constexpr char kNotItsSize[] = "the PNG's image data do not inflate to its size";
constexpr char kUnknownFilter[] = "a PNG scan line has an unknown filter";

// RGBA lines are inflated into the picture's own buffer and unfiltered within it, each line moved
// down by the filter bytes before it: one buffer of the picture's size is filled, not two.
bool DecodeRgba(const Header& h, const std::vector<uint8_t>& compressed, std::vector<uint8_t>& rgba,
                std::string& why) {
    const size_t lineBytes = static_cast<size_t>(h.width) * 4;
    const size_t linesBytes = (lineBytes + 1) * h.height;
    ReserveTouched(rgba, linesBytes);
    rgba.resize(linesBytes);
    if (!InflateImageData(compressed, rgba)) {
        why = kNotItsSize;
        return false;
    }
    const std::vector<uint8_t> zeros(lineBytes, 0);
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < h.height; ++y) {
        const uint8_t* line = rgba.data() + y * (lineBytes + 1);
        uint8_t* unfiltered = rgba.data() + y * lineBytes;
        if (!Unfilter(line[0], line + 1, above, unfiltered, lineBytes, 4)) {
            why = kUnknownFilter;
            return false;
        }
        above = unfiltered;
    }
    rgba.resize(lineBytes * h.height);
    return true;
}

// Lines of the other kinds are inflated aside, unfiltered in place and widened into the picture.
bool DecodeAndWiden(const Header& h, const std::vector<uint8_t>& compressed,
                    const std::vector<uint8_t>& palette, const std::vector<uint8_t>& alphas,
                    std::vector<uint8_t>& rgba, std::string& why) {
    const size_t lineBytes = static_cast<size_t>(h.width) * static_cast<size_t>(h.channels);
    const size_t linesBytes = (lineBytes + 1) * h.height;
    // Left uninitialised: inflating must fill every byte, or the file is refused.
    const std::unique_ptr<uint8_t[]> inflated(new uint8_t[linesBytes]);
    const std::span<uint8_t> lines(inflated.get(), linesBytes);
    if (!InflateImageData(compressed, lines)) {
        why = kNotItsSize;
        return false;
    }
    rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
    const std::vector<uint8_t> zeros(lineBytes, 0);
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < h.height; ++y) {
        uint8_t* line = lines.data() + y * (lineBytes + 1);
        if (!Unfilter(line[0], line + 1, above, line + 1, lineBytes, static_cast<size_t>(h.channels))) {
            why = kUnknownFilter;
            return false;
        }
        Widen(h, line + 1, palette, alphas, rgba.data() + static_cast<size_t>(y) * h.width * 4);
        above = line + 1;
    }
    return true;
}

}  // namespace

PngInflate InflatePng(std::string_view bytes, DecodedPng& out, std::string& why) {
#if defined(DS_HAVE_LIBDEFLATE) || defined(DS_HAVE_ZLIB)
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
        if (Crc32(type, length + 4) != Big32(body + length)) {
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
    // Deflate gives at most 1032 bytes for one (a 258-byte copy in two one-bit codes): image data too
    // short for the size are refused before a byte of the picture is allocated.
    constexpr size_t kMostInflatedPerByte = 1032;
    const size_t linesBytes = (static_cast<size_t>(h.width) * static_cast<size_t>(h.channels) + 1) * h.height;
    if (linesBytes / kMostInflatedPerByte > compressed.size()) {
        why = kNotItsSize;
        return PngInflate::kDamaged;
    }
    std::vector<uint8_t> rgba;
    const bool decoded = h.colorType == 6 ? DecodeRgba(h, compressed, rgba, why)
                                          : DecodeAndWiden(h, compressed, palette, alphas, rgba, why);
    if (!decoded) return PngInflate::kDamaged;
    out.rgba = std::move(rgba);
    out.width = static_cast<int32_t>(h.width);
    out.height = static_cast<int32_t>(h.height);
    return PngInflate::kDecoded;
#else
    (void)bytes;
    (void)out;
    (void)why;
    return PngInflate::kUnsupported;
#endif
}

}  // namespace engine
