// The blend arithmetic of the software renderer, shared by its triangle fill, its rectangle blits and
// its glyphs, so that every path gives the same bytes for the same draw.
#pragma once

#include <cstdint>

namespace engine::pixelblend {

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

// A texel `s` tinted by `m` (c*m/255) over `d`: s + d*(255-sa)/255 in every channel.
inline void Texel(uint8_t* d, const uint8_t s[4], const uint8_t m[4]) {
    uint32_t r = s[0], g = s[1], b = s[2], sa = s[3];
    if (m[0] != 255 || m[1] != 255 || m[2] != 255) {
        r = r * m[0] / 255;
        g = g * m[1] / 255;
        b = b * m[2] / 255;
    }
    if (m[3] != 255) sa = sa * m[3] / 255;
    if (sa == 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b), d[3] = 255;
    } else if (sa != 0) {
        const uint32_t keep = 255 - sa;
        d[0] = static_cast<uint8_t>(r * sa / 255 + keep * d[0] / 255);
        d[1] = static_cast<uint8_t>(g * sa / 255 + keep * d[1] / 255);
        d[2] = static_cast<uint8_t>(b * sa / 255 + keep * d[2] / 255);
        d[3] = static_cast<uint8_t>(sa + keep * d[3] / 255);
    }
}

}  // namespace engine::pixelblend
