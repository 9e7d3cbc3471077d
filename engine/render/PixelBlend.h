// The blend arithmetic of the software renderer, shared by its triangle fill, its rectangle blits and
// its glyphs, so that every path gives the same bytes for the same draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixelblend {

// x / 255 without a division, exact for every x below 65536 (so for every product of two channels).
constexpr uint32_t Div255(uint32_t x) {
    return (x * 0x8081u) >> 23;
}

// A colour of its own over `d`: colour c over d is (c*a >> 8) + (d*(255-a) >> 8), alpha a*255 >> 8
// plus the same for d's; opaque copies, clear leaves d.
inline void Solid(uint8_t* d, const uint8_t c[4]) {
    const uint32_t a = c[3];
    if (a == 0) return;
    if (a == 255) {
        d[0] = c[0], d[1] = c[1], d[2] = c[2], d[3] = 255;
        return;
    }
    const uint32_t keep = 255 - a;
    d[0] = static_cast<uint8_t>((c[0] * a >> 8) + (d[0] * keep >> 8));
    d[1] = static_cast<uint8_t>((c[1] * a >> 8) + (d[1] * keep >> 8));
    d[2] = static_cast<uint8_t>((c[2] * a >> 8) + (d[2] * keep >> 8));
    d[3] = static_cast<uint8_t>((a * 255 >> 8) + (d[3] * keep >> 8));
}

// Solid over `count` pixels from `d`: the same bytes, in loops the compiler turns into vector code
// (an opaque run is a run of equal words; a blended one is a byte loop in blocks of four pixels).
inline void SolidRun(uint8_t* d, size_t count, const uint8_t c[4]) {
    const uint32_t a = c[3];
    if (a == 0) return;
    if (a == 255) {
        uint8_t color[4] = {c[0], c[1], c[2], 255};
        for (size_t i = 0; i < count; ++i) std::memcpy(d + 4 * i, color, 4);
        return;
    }
    const uint32_t keep = 255 - a;
    uint8_t add[16];
    for (int k = 0; k < 16; k += 4) {
        add[k] = static_cast<uint8_t>(c[0] * a >> 8);
        add[k + 1] = static_cast<uint8_t>(c[1] * a >> 8);
        add[k + 2] = static_cast<uint8_t>(c[2] * a >> 8);
        add[k + 3] = static_cast<uint8_t>(a * 255 >> 8);
    }
    const size_t blocks = count / 4;
    for (size_t b = 0; b < blocks; ++b, d += 16) {
        for (int k = 0; k < 16; ++k) d[k] = static_cast<uint8_t>(add[k] + (d[k] * keep >> 8));
    }
    for (size_t k = 0; k < (count % 4) * 4; ++k) d[k] = static_cast<uint8_t>(add[k] + (d[k] * keep >> 8));
}

// A tinted texel (colour r, g, b, not premultiplied; alpha sa) over `d`: s*sa/255 + d*(255-sa)/255
// in every colour channel, sa + d*(255-sa)/255 in alpha.
inline void Over(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t sa) {
    if (sa == 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b),
        d[3] = 255;
    } else if (sa != 0) {
        const uint32_t keep = 255 - sa;
        d[0] = static_cast<uint8_t>(Div255(r * sa) + Div255(keep * d[0]));
        d[1] = static_cast<uint8_t>(Div255(g * sa) + Div255(keep * d[1]));
        d[2] = static_cast<uint8_t>(Div255(b * sa) + Div255(keep * d[2]));
        d[3] = static_cast<uint8_t>(sa + Div255(keep * d[3]));
    }
}

// A texel `s` tinted by `m` (c*m/255) over `d`: s + d*(255-sa)/255 in every channel.
inline void Texel(uint8_t* d, const uint8_t s[4], const uint8_t m[4]) {
    uint32_t r = s[0], g = s[1], b = s[2], sa = s[3];
    if (m[0] != 255 || m[1] != 255 || m[2] != 255) {
        r = Div255(r * m[0]);
        g = Div255(g * m[1]);
        b = Div255(b * m[2]);
    }
    if (m[3] != 255) sa = Div255(sa * m[3]);
    Over(d, r, g, b, sa);
}

#if defined(__SSE2__)
namespace simd {

// x / 255 in each 16-bit lane, as (x + (x >> 8) + 1) >> 8: exact for every x below 65535, so for
// every product of two channels.
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), one), 8);
}

// Texel on two pixels whose channels are 16-bit lanes: the tinted texel t, then t*ta/255 plus
// d*(255-ta)/255 in the colour lanes and ta plus d*(255-ta)/255 in alpha (ta*255/255 is ta).
inline __m128i TexelPair(__m128i s, __m128i d, __m128i tint) {
    const __m128i t = Div255(_mm_mullo_epi16(s, tint));
    __m128i alpha = _mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i scale =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(t, scale)), Div255(_mm_mullo_epi16(keep, d)));
}

}  // namespace simd
#endif

// Texel over the four pixels from `d`, their texels at `s[0..3]`, all tinted by `m`: the same bytes
// as Texel on each (whose shortcuts are only shortcuts: at alpha 255 the blend gives the texel, at 0
// it keeps d), four pixels at a time and without a branch.
inline void TexelQuad(uint8_t* d, const uint8_t* const s[4], const uint8_t m[4]) {
#if defined(__SSE2__)
    uint32_t t[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&t[k], s[k], 4);
    const __m128i texels = _mm_setr_epi32(static_cast<int>(t[0]), static_cast<int>(t[1]),
                                          static_cast<int>(t[2]), static_cast<int>(t[3]));
    const __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]);
    const __m128i low =
        simd::TexelPair(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(frame, zero), tint);
    const __m128i high =
        simd::TexelPair(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(frame, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
#else
    for (int k = 0; k < 4; ++k) Texel(d + 4 * k, s[k], m);
#endif
}

// An untinted texel over `d`: an opaque one is copied whole, a clear one leaves d.
inline void PlainTexel(uint8_t* d, const uint8_t s[4]) {
    const uint32_t sa = s[3];
    if (sa == 255)
        std::memcpy(d, s, 4);
    else if (sa != 0)
        Over(d, s[0], s[1], s[2], sa);
}

// PlainTexel over `count` pixels from `d`, reading consecutive texels from `s`: eight at a time, a
// block of opaque texels copied whole and one of clear texels skipped, by their alpha bytes tested
// in words (the byte order of the words does not matter: the mask is made of the same bytes).
inline void PlainTexelRun(uint8_t* d, const uint8_t* s, size_t count) {
    static constexpr uint8_t kAlphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    uint64_t alpha;
    std::memcpy(&alpha, kAlphaBytes, 8);
    size_t i = 0;
    for (; i + 8 <= count; i += 8, d += 32, s += 32) {
        uint64_t w[4];
        std::memcpy(w, s, 32);
        const uint64_t all = w[0] & w[1] & w[2] & w[3] & alpha, any = (w[0] | w[1] | w[2] | w[3]) & alpha;
        if (all == alpha) {
            std::memcpy(d, s, 32);
        } else if (any != 0) {
            for (int k = 0; k < 8; ++k) PlainTexel(d + 4 * k, s + 4 * k);
        }
    }
    for (; i < count; ++i, d += 4, s += 4) PlainTexel(d, s);
}

}  // namespace engine::pixelblend
