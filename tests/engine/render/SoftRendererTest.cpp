// The software renderer on its picture in memory: colours, clipping, texture orientation, PNG files; the
// window's fitting of the design screen into a desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/PngWriter.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/texture/PngDecoder.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Font.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

// Red and blue share no channel, so a quad drawn in the wrong place or a swapped channel order
// misses the margin by far.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Texture coordinates follow the positions, v rising with y, so a texture spans the square exactly
// once. All corners share one colour, which keeps interpolation out of the tests that use it.
std::array<RenderVertex, 4> Square(glm::vec2 lo, glm::vec2 hi, Color c) {
    return {RenderVertex{{lo.x, lo.y}, c, {0, 0}}, RenderVertex{{lo.x, hi.y}, c, {0, 1}},
            RenderVertex{{hi.x, hi.y}, c, {1, 1}}, RenderVertex{{hi.x, lo.y}, c, {1, 0}}};
}

// Each channel is checked by itself and the label names the probe, so a failure tells which place
// and which channel went wrong. Alpha is left out.
void ExpectColor(const Color& got, const Color& want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

class SoftRendererTest : public ::testing::Test {
protected:
    // The fatal check stops the test before its body when creation fails, and prints the reason
    // that Create left in why.
    void SetUp() override {
        std::string why;
        renderer = SoftRenderer::Create({40, 30}, why);
        ASSERT_TRUE(renderer) << why;
    }
    std::unique_ptr<SoftRenderer> renderer;
};

// One probe lies inside the square and one beyond each of its two inner edges. The pair (2, 2) and
// (2, 25) also settles the direction of y, since a picture read upside down would exchange their
// colours.
TEST_F(SoftRendererTest, QuadsLandWherePositionsFromTheLowerLeftPutThem) {
    renderer->BeginFrame({40, 30}, kBlue);
    renderer->DrawQuad(Square({0, 0}, {10, 10}, kRed), nullptr, nullptr);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(2, 2), kRed, "inside, near the lower-left corner");
    ExpectColor(renderer->PixelAt(2, 25), kBlue, "above the quad");
    ExpectColor(renderer->PixelAt(30, 2), kBlue, "right of the quad");
}

TEST_F(SoftRendererTest, ClipRectanglesLimitTheQuadAndAnEmptyOneDrawsNothing) {
    renderer->BeginFrame({40, 30}, kBlue);
    const Rect clip{0, 0, 5, 30};
    renderer->DrawQuad(Square({0, 0}, {40, 30}, kRed), nullptr, &clip);
    // A rectangle of no width has to be told apart from a null clip, which means no limit. The
    // probe at x = 20 sits right on its left edge, where widening it to a single column would show
    // green.
    const Rect empty{20, 0, 0, 30};
    renderer->DrawQuad(Square({0, 0}, {40, 30}, Color{0, 1, 0, 1}), nullptr, &empty);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(2, 15), kRed, "inside the clip");
    ExpectColor(renderer->PixelAt(10, 15), kBlue, "outside the clip");
    ExpectColor(renderer->PixelAt(20, 15), kBlue, "under the empty clip");
}

TEST_F(SoftRendererTest, TexturesShowTheirTopRowAtTheTopAndTakeTheVertexTint) {
    // 1 x 16 texture: the top half white, the bottom half black.
    std::vector<uint8_t> rows;
    // Sixteen rows of one RGBA pixel, top row first: rows 0 to 7 white, 8 to 15 black.
    for (int y = 0; y < 16; ++y) {
        const uint8_t v = y < 8 ? 255 : 0;
        rows.insert(rows.end(), {v, v, v, 255});
    }
    Texture tex("Textures/TwoHalves", 1, 16, rows);
    renderer->BeginFrame({40, 30}, kBlue);
    // Stretched over 30 pixel rows, the texture's border falls at y = 15. The probes at y = 27 and
    // y = 2 stay well clear of it, so they test orientation and tint and not the sampling at the
    // border.
    renderer->DrawQuad(Square({0, 0}, {40, 30}, Color{1, 1, 0, 1}), &tex, nullptr);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(20, 27), Color{1, 1, 0, 1}, "upper half: white tinted yellow");
    ExpectColor(renderer->PixelAt(20, 2), Color{0, 0, 0, 1}, "lower half: black");
}

// The fixture made the picture 40 x 30, and BeginFrame alone has to change it to 8 x 6. Pixel (7,
// 5) is then the last one, and (8, 5) reads as clear because it is outside.
TEST_F(SoftRendererTest, AFrameOfAnotherSizeRemakesTheSurface) {
    renderer->BeginFrame({8, 6}, kRed);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(7, 5), kRed, "the new corner");
    EXPECT_EQ(renderer->PixelAt(8, 5), Color::Clear());
}

TEST_F(SoftRendererTest, SavesTheFrameAsAPngOfItsSizeAndReportsAnUnwritablePath) {
    testsupport::TempFolder folder;
    renderer->BeginFrame({40, 30}, kBlue);
    // Red on the left and blue on the right tell a mirrored row from a correct one.
    renderer->DrawQuad(Square({0, 0}, {20, 30}, kRed), nullptr, nullptr);
    renderer->EndFrame();
    const std::string file = folder.str() + "/frame.png";
    std::string why;
    ASSERT_TRUE(renderer->SavePng(file, why)) << why;
    DecodedPng png;
    ASSERT_TRUE(DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 30);
    // Byte 0 is the red of the top-left pixel and byte 158 the blue of the top-right one. The size
    // above needs no pixel decoding and is checked in any case.
    if (CanDecodePngPixels()) {
        ASSERT_EQ(png.rgba.size(), 40u * 30u * 4u);
        EXPECT_EQ(png.rgba[0], 255);            // top-left: red
        EXPECT_EQ(png.rgba[39 * 4 + 2], 255);  // top-right: blue
    }
    // The folders in this path do not exist and SavePng is expected not to make them: it returns
    // false and leaves a reason in why.
    EXPECT_FALSE(renderer->SavePng(folder.str() + "/no/such/folder/frame.png", why));
    EXPECT_FALSE(why.empty());
}

// A fan of six triangles around a centre, half transparent: the edges they share are drawn once (no
// seam blended twice, no gap), and the hexagon's far corners stay outside.
TEST_F(SoftRendererTest, TrianglesSharingEdgesBlendEachPixelOnce) {
    const Color half{1, 0, 0, 0.5f};
    std::vector<RenderVertex> fan{{{20, 15}, half}};
    for (int i = 0; i < 6; ++i) {
        // Starting at 0.3 radians tilts the hexagon so that none of its edges runs along a pixel
        // row or column. With a radius of 13 around (20, 15) it still fits the 40 x 30 picture.
        const float a = 0.3f + static_cast<float>(i) * 3.14159265f / 3.0f;
        fan.push_back({{20 + 13 * std::cos(a), 15 + 13 * std::sin(a)}, half});
    }
    std::vector<uint32_t> indices;
    // Corner 0 is the centre. The modulo closes the ring: i = 5 gives 0, 6, 1, so each spoke
    // belongs to two triangles.
    for (uint32_t i = 0; i < 6; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % 6});
    renderer->BeginFrame({40, 30}, kBlue);
    renderer->DrawTriangles(fan, indices, nullptr, nullptr);
    renderer->EndFrame();
    // One blend of half red over blue gives (0.5, 0, 0.5), a second would give (0.75, 0, 0.25).
    // This pixel lies where the triangles meet and becomes the reference for the others.
    const Color once = renderer->PixelAt(20, 15);
    ExpectColor(once, Color{0.5f, 0, 0.5f, 1}, "the centre: red once over blue");
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Color c = renderer->PixelAt(x, y);
            // The circle inside the hexagon has radius 13 * cos 30° = 11.26. Staying under 10.5
            // leaves more than half a pixel's diagonal, 0.71, so these pixels lie wholly inside
            // and must match the reference exactly.
            const bool inside = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(20, 15)) < 10.5f;
            if (inside) {
                EXPECT_EQ(c, once) << x << ", " << y;
            } else if (c != once) {
                // Pixels near the rim may be covered or not, but nothing in between: either one
                // full blend or untouched background.
                EXPECT_EQ(c, kBlue) << x << ", " << y;
            }
        }
    }
    // Without this probe, a picture filled entirely with the blended colour would pass the loop.
    EXPECT_EQ(renderer->PixelAt(1, 1), kBlue);
}

TEST_F(SoftRendererTest, CornerColoursBlendAcrossATriangle) {
    const std::vector<RenderVertex> corners{{{0, 0}, kRed}, {{0, 30}, Color{0, 1, 0, 1}}, {{40, 0}, kBlue}};
    renderer->BeginFrame({40, 30}, Color{0, 0, 0, 1});
    renderer->DrawTriangles(corners, std::vector<uint32_t>{0, 1, 2}, nullptr, nullptr);
    renderer->EndFrame();
    // Colours are weighted at pixel centres. At (0.5, 0.5) blue weighs 0.5 / 40 = 0.0125, green
    // 0.5 / 30 = 0.017 and red the remaining 0.97, which is why no corner reaches a pure 1.
    ExpectColor(renderer->PixelAt(0, 0), Color{0.96f, 0.02f, 0.02f, 1}, "the red corner");
    ExpectColor(renderer->PixelAt(0, 28), Color{0.05f, 0.94f, 0.01f, 1}, "the green corner");
    ExpectColor(renderer->PixelAt(38, 0), Color{0.03f, 0.01f, 0.96f, 1}, "the blue corner");
    // At (39.5, 29.5) the blue and green weights add up to 1.97. Above 1 the point is beyond the
    // edge between those corners.
    ExpectColor(renderer->PixelAt(39, 29), Color{0, 0, 0, 1}, "across the long edge: not drawn");
}

// Glyphs land on the baseline from its left end in the text's colour, and a clip keeps them inside.
TEST_F(SoftRendererTest, TextDrawsItsGlyphsInItsColourInsideItsClip) {
    Font& font = Font::Get();
    if (!font.measuresGlyphs()) GTEST_SKIP() << "no font to draw with";
    std::string why;
    auto wide = SoftRenderer::Create({120, 40}, why);
    ASSERT_TRUE(wide) << why;
    // Counts the pixels more than half green in a box whose upper bounds are excluded, with y from
    // the bottom. Faint glyph edges do not count.
    const auto lit = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += wide->PixelAt(x, y).g > 0.5f;
        return n;
    };
    const Color green{0, 1, 0, 1};
    wide->BeginFrame({120, 40}, Color{0, 0, 0, 1});
    // The line starts at x = 10 and four full-width characters advance 24 each, so it ends at 10 +
    // 4 * 24 = 106, the limit used below.
    wide->DrawText({"驾校考试", &font, 24, Font::kNormal, green, {10, 10}, nullptr});
    wide->EndFrame();
    // The exact count depends on the font found on the machine, so the test asks just for a clear
    // minimum here and for zero outside the line.
    EXPECT_GT(lit(10, 106, 5, 34), 100) << "the four characters";
    EXPECT_EQ(lit(0, 10, 0, 40), 0) << "left of the line's start";
    EXPECT_EQ(lit(0, 120, 0, 5), 0) << "well below the baseline";
    EXPECT_EQ(lit(106, 120, 0, 40), 0) << "past four advances";

    // The clip ends at x = 40, inside the second character, which spans 34 to 58. A glyph must
    // therefore be cut partway and not merely be left out whole.
    const Rect leftHalf{0, 0, 40, 40};
    wide->BeginFrame({120, 40}, Color{0, 0, 0, 1});
    wide->DrawText({"驾校考试", &font, 24, Font::kBold, green, {10, 10}, &leftHalf});
    wide->EndFrame();
    EXPECT_GT(lit(10, 40, 5, 34), 30);
    EXPECT_EQ(lit(40, 120, 0, 40), 0) << "clipped away";
}

TEST(PngWriterTest, WritesAFileEveryDecoderReadsAndRefusesNoPixels) {
    testsupport::TempFolder folder;
    // Wider than one stored deflate block, so the block splitting is exercised.
    const int w = 200, h = 100;
    // The pattern repeats after 256 bytes and touches alpha as well, so an encoder that dropped or
    // multiplied alpha would not give the same bytes back.
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    const std::string file = folder.str() + "/big.png";
    std::string why;
    // The stride is in bytes, 200 * 4 = 800 a row. In all, 80,000 bytes exceed the 65,535 that one
    // stored block can hold.
    ASSERT_TRUE(WritePng(file, w, h, rgba.data(), static_cast<size_t>(w) * 4, why)) << why;
    DecodedPng png;
    ASSERT_TRUE(DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, w);
    EXPECT_EQ(png.height, h);
    if (CanDecodePngPixels()) {
        EXPECT_EQ(png.rgba, rgba);
    }
    // Both calls are refused for their arguments alone, as the path is the one that was just
    // written with success.
    EXPECT_FALSE(WritePng(file, 0, 5, rgba.data(), 4, why));
    EXPECT_FALSE(WritePng(file, 5, 5, nullptr, 20, why));
}

// Tall pictures are deflated in bands on several threads: the bands join into one stream that reads
// back as the same pixels, whatever the number of rows (one band, band edges, uneven bands).
TEST(PngWriterTest, PicturesDeflatedInBandsReadBackWhole) {
    if (!CanDecodePngPixels()) GTEST_SKIP() << "this build reads only the size of a PNG";
    testsupport::TempFolder folder;
    const int w = 37;
    // Rows of 37 * 4 = 148 bytes give pictures from 148 bytes up to 197,432. Each round writes to
    // the same name, so WritePng also has to replace an existing file.
    for (int h : {1, 127, 128, 256, 257, 600, 1334}) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        // Pixel 0 gets 0, 31, 62, 93 and the next four pixels get zeros, since i / 97 is still 0
        // there. Repeats and changes both lie across the places where bands meet.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i / 4 % 5 == 0 ? i * 31 : i / 97) & 0xFF);
        const std::string file = folder.str() + "/tall.png";
        std::string why;
        ASSERT_TRUE(WritePng(file, w, h, rgba.data(), static_cast<size_t>(w) * 4, why)) << why;
        DecodedPng png;
        ASSERT_TRUE(DecodePng(file, 4096, png, why)) << h << " rows: " << why;
        EXPECT_EQ(png.height, h);
        EXPECT_EQ(png.rgba, rgba) << h << " rows";
    }
}

TEST(SdlWindowTest, FitsThePortraitFrameInsideTheDesktopKeepingItsShape) {
    struct Case {
        glm::ivec2 desktop;
        glm::ivec2 want;
    };
    // A desktop of zero size has no ratio to scale by and gives back the design size. The doubled
    // case shows that the frame grows as well as shrinks.
    const Case cases[] = {
        {{1920, 1080}, {607, 1080}},  // landscape desktop: the height limits
        {{750, 1334}, {750, 1334}},   // exactly the design screen
        {{375, 2000}, {375, 667}},    // narrow desktop: the width limits
        {{3000, 2668}, {1500, 2668}}, // large desktop: scaled up
        {{0, 0}, {750, 1334}},        // unknown desktop: design size
    };
    for (const Case& c : cases) {
        // FitInside is called on the class, so the test needs no window.
        const glm::ivec2 got = SdlWindow::FitInside({750, 1334}, c.desktop);
        EXPECT_EQ(got, c.want) << c.desktop.x << " x " << c.desktop.y;
    }
}

}  // namespace
