// The triangle fill against a plain one written out here: every pixel centre tested against the three
// edges, colour and texel divided out at each pixel, blended with real divisions. The fill walks
// row spans and steps its texel quotients instead; both must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/render/TriangleFill.h"

namespace {

using namespace engine;
using Vertex = RectBlitter::Vertex;

// Runs TriangleFill::Draw and a slow reference over two copies of one noise frame and counts the
// bytes that differ. PlainTriangle settles coverage, colour and texel for each pixel inside the
// clip and hands them to PlainBlend, while ExpectSame drives both fills and reports the first
// differing pixel. One test feeds it named shapes, whole and clipped; the other feeds it 400
// random triangles. The rounding in the reference is part of the expected result, so changing a
// shift, a division or the edge rule here changes what the fill must produce.
constexpr int kWidth = 61, kHeight = 47;

// Without a texel the colour is blended with shifts by 8; with one, the texel is first multiplied
// by the colour and everything is divided by 255. Each product is truncated before the sum, so
// merging the two terms could change the last bit.
void PlainBlend(uint8_t* d, const uint8_t c[4], const uint8_t* s) {
    if (!s) {
        const uint32_t a = c[3], keep = 255 - a;
        if (a == 0) return;
        for (int k = 0; k < 3; ++k)
            d[k] = a == 255 ? c[k] : static_cast<uint8_t>((c[k] * a >> 8) + (d[k] * keep >> 8));
        d[3] = a == 255 ? 255 : static_cast<uint8_t>((a * 255 >> 8) + (d[3] * keep >> 8));
        return;
    }
    uint32_t t[4];
    // The tint scales alpha as well, and the product decides the blend: texel alpha 128 under
    // colour alpha 128 gives 64. Zero leaves the destination untouched, its alpha included.
    for (int k = 0; k < 4; ++k) t[k] = s[k] * static_cast<uint32_t>(c[k]) / 255;
    const uint32_t sa = t[3], keep = 255 - sa;
    if (sa == 0) return;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(t[k] * sa / 255 + keep * d[k] / 255);
    d[3] = static_cast<uint8_t>(sa + keep * d[3] / 255);
}

// Lowers the largest of three texel coordinates by one, since a corner at 13 on a picture 13 wide
// lies one past the last texel: {0, 13, 4} becomes {0, 12, 4}. Tied maxima are all lowered, but
// three equal values stay, so a triangle set on one texel keeps it.
void Lower(int64_t (&t)[3]) {
    const int64_t high = std::max({t[0], t[1], t[2]});
    if (high == std::min({t[0], t[1], t[2]})) return;
    for (int64_t& v : t)
        if (v == high) v -= 1;
}

// Doubled coordinates: corners even, centres odd; a centre on an edge is inside by the top-left rule.
void PlainTriangle(const RectBlitter::Target& target, Vertex a, Vertex b, Vertex c,
                   const RectBlitter::Source* source) {
    // Signed edge function: positive on the inner side once the winding is fixed, zero on the
    // edge. The 64-bit cast keeps the products from being computed in int.
    const auto cross = [](const Vertex& p, const Vertex& q, int64_t x, int64_t y) {
        return (2 * static_cast<int64_t>(q.x) - 2 * p.x) * (y - 2 * p.y) -
               (2 * static_cast<int64_t>(q.y) - 2 * p.y) * (x - 2 * p.x);
    };
    int64_t area = cross(a, b, 2 * c.x, 2 * c.y);
    if (area == 0) return;
    // Swapping whole vertices carries colour and texel along with position, so u and v must be
    // read after this. With the area positive, one sign test serves both windings.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    // A centre exactly on an edge counts when the edge runs towards larger y, or is level and runs
    // towards smaller x. Two triangles on either side of a shared edge walk it in opposite
    // directions, so just one of them draws the centre.
    const auto bias = [](const Vertex& p, const Vertex& q) {
        const int64_t dx = q.x - p.x, dy = q.y - p.y;
        return (dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1;
    };
    int64_t u[3] = {a.u, b.u, c.u}, v[3] = {a.v, b.v, c.v};
    Lower(u);
    Lower(v);
    for (int y = target.clipY0; y < target.clipY1; ++y) {
        for (int x = target.clipX0; x < target.clipX1; ++x) {
            const int64_t px = 2 * x + 1, py = 2 * y + 1;
            // Each weight belongs to the corner opposite its edge, and the three sum to area. For
            // the corners (7,7), (8,7), (7,8) the area is 4 and pixel (7,7) gets 0, 2, 2; its zero
            // lies on an edge with bias 0, so it is drawn.
            const int64_t wa = cross(b, c, px, py), wb = cross(c, a, px, py), wc = cross(a, b, px, py);
            if (wa < bias(b, c) || wb < bias(c, a) || wc < bias(a, b)) continue;
            uint8_t color[4];
            for (int k = 0; k < 4; ++k)
                color[k] = static_cast<uint8_t>((wa * a.rgba[k] + wb * b.rgba[k] + wc * c.rgba[k]) / area);
            const uint8_t* s = nullptr;
            if (source) {
                // Division truncates towards zero, but a quotient between -1 and 0 ends at texel 0
                // either way because of the clamp. Clamping comes after interpolation, so corners
                // outside the picture still set the slope.
                const int64_t tu =
                    std::clamp<int64_t>((wa * u[0] + wb * u[1] + wc * u[2]) / area, 0, source->width - 1);
                const int64_t tv =
                    std::clamp<int64_t>((wa * v[0] + wb * v[1] + wc * v[2]) / area, 0, source->height - 1);
                s = source->pixels + (tv * source->width + tu) * 4;
            }
            PlainBlend(target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.pitch) +
                           static_cast<size_t>(x) * 4,
                       color, s);
        }
    }
}

// A fixed seed gives the same bytes on each call, and noise in the destination shows up pixels
// that were wrongly touched or blended.
std::vector<uint8_t> Noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> v(bytes);
    for (uint8_t& b : v) b = static_cast<uint8_t>(random() & 0xFF);
    return v;
}

class TriangleFillTest : public ::testing::Test {
protected:
    // Draws the triangle both ways over the same noise, inside `clip`, and compares every byte.
    void ExpectSame(const Vertex (&corners)[3], bool textured, const std::string& what,
                    RectBlitter::Target clip = {}) {
        std::vector<uint8_t> filled = Noise(kWidth * kHeight * 4, 5), plain = filled;
        const RectBlitter::Source source{texture.data(), 13, 9};
        const RectBlitter::Source* sampled = textured ? &source : nullptr;
        // The default clip has clipX1 of 0, which stands for the whole frame. A caller's clip is
        // half open, and its pixels and pitch are ignored.
        const bool whole = clip.clipX1 == 0;
        RectBlitter::Target target{filled.data(),
                                   kWidth * 4,
                                   whole ? 0 : clip.clipX0,
                                   whole ? 0 : clip.clipY0,
                                   whole ? kWidth : clip.clipX1,
                                   whole ? kHeight : clip.clipY1};
        const int indices[3] = {0, 1, 2};
        TriangleFill::Draw(target, corners, indices, sampled);
        // Only the buffer changes between the two fills; pitch and clip stay the same.
        target.pixels = plain.data();
        PlainTriangle(target, corners[0], corners[1], corners[2], sampled);
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < filled.size(); ++i)
            if (filled[i] != plain[i] && differing++ == 0) first = i / 4;
        EXPECT_EQ(differing, 0u) << what << (textured ? ", textured" : "") << ": first at (" << first % kWidth
                                 << ", " << first / kWidth << ")";
    }

    std::vector<uint8_t> texture = Noise(13 * 9 * 4, 9);
};

Vertex V(int x, int y, int u = 0, int v = 0, uint8_t r = 200, uint8_t g = 120, uint8_t b = 40,
         uint8_t a = 255) {
    return Vertex{x, y, u, v, {r, g, b, a}};
}

// Each shape is drawn plain and textured, over the whole frame and inside columns 9 to 30 and rows
// 6 to 26. The one-pixel case falls outside that clip, so there the fill must leave the frame
// alone. The clear and degenerate cases must change nothing at all.
TEST_F(TriangleFillTest, DrawsThePixelsAndTexelsOfThePlainFill) {
    struct Case {
        const char* what;
        Vertex corners[3];
    };
    const Case cases[] = {
        {"upright, opaque", {V(3, 2, 0, 0), V(40, 9, 13, 2), V(12, 44, 4, 9)}},
        {"clockwise", {V(3, 2, 0, 0), V(12, 44, 4, 9), V(40, 9, 13, 2)}},
        {"flat top", {V(5, 5, 0, 0), V(50, 5, 13, 0), V(20, 40, 6, 9)}},
        {"flat bottom", {V(25, 3, 6, 0), V(55, 40, 13, 9), V(2, 40, 0, 9)}},
        {"half of an axis-aligned quad", {V(4, 4, 0, 0), V(4, 30, 0, 9), V(36, 30, 13, 9)}},
        {"its other half", {V(36, 30, 13, 9), V(36, 4, 13, 0), V(4, 4, 0, 0)}},
        {"a sliver", {V(0, 0, 0, 0), V(60, 1, 13, 1), V(30, 2, 6, 9)}},
        {"a tall sliver", {V(10, 0, 0, 0), V(11, 46, 1, 9), V(12, 20, 13, 4)}},
        {"one pixel", {V(7, 7, 0, 0), V(8, 7, 1, 0), V(7, 8, 0, 1)}},
        {"past every frame edge", {V(-40, -30, 0, 0), V(120, 10, 13, 3), V(20, 90, 5, 9)}},
        {"half transparent",
         {V(3, 2, 0, 0, 90, 30, 250, 128), V(40, 9, 13, 2, 90, 30, 250, 128),
          V(12, 44, 4, 9, 90, 30, 250, 128)}},
        {"clear", {V(3, 2, 0, 0, 9, 9, 9, 0), V(40, 9, 13, 2, 9, 9, 9, 0), V(12, 44, 4, 9, 9, 9, 9, 0)}},
        {"colours at the corners",
         {V(3, 2, 0, 0, 255, 0, 0, 255), V(40, 9, 13, 2, 0, 255, 0, 128), V(12, 44, 4, 9, 0, 0, 255, 30)}},
        {"mirrored texels", {V(3, 2, 13, 9), V(40, 9, 0, 7), V(12, 44, 9, 0)}},
        {"texels past the picture", {V(3, 2, -20, -9), V(40, 9, 30, 2), V(12, 44, 4, 25)}},
        {"texels all left of the picture", {V(3, 2, -20, -9), V(40, 9, -5, -2), V(12, 44, -13, -25)}},
        {"one texel", {V(3, 2, 4, 4), V(40, 9, 4, 4), V(12, 44, 4, 4)}},
        {"degenerate", {V(3, 3, 0, 0), V(20, 20, 5, 5), V(40, 40, 13, 9)}},
    };
    for (const Case& c : cases) {
        for (bool textured : {false, true}) {
            ExpectSame(c.corners, textured, c.what);
            ExpectSame(c.corners, textured, std::string(c.what) + ", clipped",
                       RectBlitter::Target{nullptr, 0, 9, 6, 31, 27});
        }
    }
}

TEST_F(TriangleFillTest, RandomTrianglesDrawAsThePlainFill) {
    std::mt19937 random(3);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        // Every eighth textured one in the picture (so its texels step unclamped), every sixteenth untinted.
        const bool inPicture = i % 8 == 1;
        // Positions reach 15 past the frame on each side. Texels run up to 13 and 9 inclusive,
        // which Lower turns into the last column and row. Alpha is random only when i is a
        // multiple of 3.
        const auto corner = [&] {
            const auto b = [&] { return static_cast<uint8_t>(in(0, 255)); };
            return V(in(-15, kWidth + 15), in(-15, kHeight + 15), inPicture ? in(0, 13) : in(-4, 17),
                     inPicture ? in(0, 9) : in(-4, 13), b(), b(), b(), i % 3 ? uint8_t{255} : b());
        };
        Vertex corners[3] = {corner(), corner(), corner()};
        // Such an i is odd, so the copy below spreads the white to all three corners, and i % 4 is
        // 1, so the triangle is textured.
        if (i % 16 == 1) std::fill(std::begin(corners[0].rgba), std::end(corners[0].rgba), uint8_t{255});
        if (i % 2) {  // one colour, as most meshes are
            std::copy(std::begin(corners[0].rgba), std::end(corners[0].rgba), corners[1].rgba);
            std::copy(std::begin(corners[0].rgba), std::end(corners[0].rgba), corners[2].rgba);
        }
        // Together with the odd-even colour choice, i % 4 covers all four pairings: 0 textured
        // with corner colours, 1 textured in one colour, 2 and 3 the same without texture.
        ExpectSame(corners, i % 4 < 2, "random triangle " + std::to_string(i));
    }
}

}  // namespace
