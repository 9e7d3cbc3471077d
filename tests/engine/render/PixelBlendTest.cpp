// The blend shortcuts against the plain per-pixel formulas, written out here with real divisions:
// the division-free x/255 over its whole range, and the run blends over runs of every length
// around their blocks, at the alphas and texel mixes where they branch.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace {

using namespace engine;

// Colour c over d: (c*a >> 8) + (d*(255-a) >> 8), alpha a*255 >> 8 plus d's share; opaque copies.
void PlainSolid(uint8_t* d, const uint8_t c[4]) {
    const uint32_t a = c[3];
    if (a == 0) return;
    const uint32_t keep = 255 - a;
    for (int k = 0; k < 3; ++k)
        d[k] = a == 255 ? c[k] : static_cast<uint8_t>((c[k] * a >> 8) + (d[k] * keep >> 8));
    d[3] = a == 255 ? 255 : static_cast<uint8_t>((a * 255 >> 8) + (d[3] * keep >> 8));
}

// Texel s tinted by m (c*m/255) over d: s*sa/255 + d*(255-sa)/255, alpha sa + d*(255-sa)/255.
void PlainTexel(uint8_t* d, const uint8_t s[4], const uint8_t m[4]) {
    uint32_t t[4];
    for (int k = 0; k < 4; ++k) t[k] = s[k] * static_cast<uint32_t>(m[k]) / 255;
    const uint32_t sa = t[3], keep = 255 - sa;
    if (sa == 0) return;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(t[k] * sa / 255 + keep * d[k] / 255);
    d[3] = static_cast<uint8_t>(sa + keep * d[3] / 255);
}

std::vector<uint8_t> Noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> v(bytes);
    for (uint8_t& b : v) b = static_cast<uint8_t>(random() & 0xFF);
    return v;
}

const size_t kCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64};

TEST(PixelBlendTest, DividesBy255ExactlyOverEverySixteenBitValue) {
    for (uint32_t x = 0; x <= 0xFFFF; ++x) ASSERT_EQ(pixelblend::Div255(x), x / 255) << x;
}

TEST(PixelBlendTest, SolidRunsBlendAsThePlainFormulaAtEveryAlpha) {
    for (uint32_t a = 0; a < 256; ++a) {
        const uint8_t color[4] = {static_cast<uint8_t>(a * 7), static_cast<uint8_t>(255 - a),
                                  static_cast<uint8_t>(a * 31 + 5), static_cast<uint8_t>(a)};
        for (size_t count : kCounts) {
            // One pixel of margin on each side, which the run must leave alone.
            std::vector<uint8_t> run = Noise(4 * (count + 2), a * 100 + static_cast<unsigned>(count));
            std::vector<uint8_t> plain = run;
            pixelblend::SolidRun(run.data() + 4, count, color);
            for (size_t i = 1; i <= count; ++i) PlainSolid(plain.data() + 4 * i, color);
            ASSERT_EQ(run, plain) << "alpha " << a << ", " << count << " pixels";
        }
    }
}

TEST(PixelBlendTest, TintedTexelsBlendAsThePlainFormula) {
    const uint8_t edges[] = {0, 1, 2, 127, 128, 254, 255};
    std::mt19937 random(7);
    const auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
    for (uint8_t sa : edges) {
        for (uint8_t ma : edges) {
            for (int sample = 0; sample < 400; ++sample) {
                const uint8_t s[4] = {byte(), byte(), byte(), sa};
                const bool tinted = sample % 2 == 1;
                const uint8_t m[4] = {tinted ? byte() : uint8_t{255}, tinted ? byte() : uint8_t{255},
                                      tinted ? byte() : uint8_t{255}, ma};
                uint8_t d[4] = {byte(), byte(), byte(), byte()};
                uint8_t plain[4] = {d[0], d[1], d[2], d[3]};
                pixelblend::Texel(d, s, m);
                PlainTexel(plain, s, m);
                ASSERT_EQ(std::vector<uint8_t>(d, d + 4), std::vector<uint8_t>(plain, plain + 4))
                    << "texel alpha " << int{sa} << ", tint alpha " << int{ma} << (tinted ? ", tinted" : "");
            }
        }
    }
}

// Four pixels at a time, each with a texel of its own (alphas mixed within the four) and one tint.
TEST(PixelBlendTest, FourTexelsAtATimeBlendAsOneAtATime) {
    const uint8_t edges[] = {0, 1, 2, 127, 128, 254, 255};
    std::mt19937 random(11);
    const auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
    const auto edge = [&] { return edges[random() % 7]; };
    for (int sample = 0; sample < 20000; ++sample) {
        const bool tinted = sample % 2 == 1;
        const uint8_t m[4] = {tinted ? byte() : uint8_t{255}, tinted ? byte() : uint8_t{255},
                              tinted ? byte() : uint8_t{255}, sample % 3 ? edge() : byte()};
        uint8_t texels[16], quad[16], single[16];
        for (int k = 0; k < 16; ++k) {
            texels[k] = k % 4 == 3 && sample % 5 ? edge() : byte();
            quad[k] = single[k] = byte();
        }
        const uint8_t* s[4] = {texels + 12, texels, texels + 8, texels + 4};  // in any order
        pixelblend::TexelQuad(quad, s, m);
        for (int k = 0; k < 4; ++k) pixelblend::Texel(single + 4 * k, s[k], m);
        ASSERT_EQ(std::vector<uint8_t>(quad, quad + 16), std::vector<uint8_t>(single, single + 16)) << sample;
    }
}

// Texel runs whose blocks of eight are all opaque, all clear, or mixed, at lengths around a block.
TEST(PixelBlendTest, PlainTexelRunsBlendAsThePlainFormula) {
    struct Case {
        const char* what;
        uint8_t (*alphaAt)(size_t i, uint8_t noise);
    };
    const Case cases[] = {
        {"all opaque", [](size_t, uint8_t) -> uint8_t { return 255; }},
        {"all clear", [](size_t, uint8_t) -> uint8_t { return 0; }},
        {"opaque with one clear texel", [](size_t i, uint8_t) -> uint8_t { return i == 5 ? 0 : 255; }},
        {"clear with one faint texel", [](size_t i, uint8_t) -> uint8_t { return i == 9 ? 1 : 0; }},
        {"opaque with one almost opaque texel",
         [](size_t i, uint8_t) -> uint8_t { return i == 12 ? 254 : 255; }},
        {"blocks of opaque and clear", [](size_t i, uint8_t) -> uint8_t { return (i / 8) % 2 ? 255 : 0; }},
        {"noise", [](size_t, uint8_t n) -> uint8_t { return n; }},
    };
    const uint8_t white[4] = {255, 255, 255, 255};
    for (const Case& c : cases) {
        for (size_t count : kCounts) {
            std::vector<uint8_t> texels = Noise(4 * count + 4, static_cast<unsigned>(count) + 11);
            for (size_t i = 0; i < count; ++i) texels[4 * i + 3] = c.alphaAt(i, texels[4 * i + 3]);
            std::vector<uint8_t> run = Noise(4 * (count + 2), static_cast<unsigned>(count) + 3);
            std::vector<uint8_t> plain = run;
            pixelblend::PlainTexelRun(run.data() + 4, texels.data(), count);
            for (size_t i = 0; i < count; ++i)
                PlainTexel(plain.data() + 4 * (i + 1), texels.data() + 4 * i, white);
            ASSERT_EQ(run, plain) << c.what << ", " << count << " pixels";
        }
    }
}

}  // namespace
