// The SDL2 renderer on its offscreen surface: colours, clipping, texture orientation, PNG files; the
// window's fitting of the design screen into a desktop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/texture/PngDecoder.h"
#include "engine/texture/Texture.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Corners run lower-left, upper-left, upper-right, lower-right, so 0 and 2 are opposite. The v
// coordinate is 0 along the bottom edge and 1 along the top.
std::array<RenderVertex, 4> Square(glm::vec2 lo, glm::vec2 hi, Color c) {
    return {RenderVertex{{lo.x, lo.y}, c, {0, 0}}, RenderVertex{{lo.x, hi.y}, c, {0, 1}},
            RenderVertex{{hi.x, hi.y}, c, {1, 1}}, RenderVertex{{hi.x, lo.y}, c, {1, 0}}};
}

// The margin of 0.02 is about five steps of an 8-bit channel, enough for rounding when a float
// colour is stored and read back. Alpha is not compared.
void ExpectColor(const Color& got, const Color& want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

class SdlRendererTest : public ::testing::Test {
protected:
    // Creation sits here and not in a constructor because a failed ASSERT in SetUp keeps the test
    // body from running, so no test reaches a null renderer.
    void SetUp() override {
        std::string why;
        renderer = SdlRenderer::Create({40, 30}, why);
        ASSERT_TRUE(renderer) << why;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

// Were y counted from the top, the red square would land in rows 20 to 29 as PixelAt counts them,
// and the first two probes would swap colours.
TEST_F(SdlRendererTest, QuadsLandWherePositionsFromTheLowerLeftPutThem) {
    renderer->BeginFrame({40, 30}, kBlue);
    renderer->DrawQuad(Square({0, 0}, {10, 10}, kRed), nullptr, nullptr);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(2, 2), kRed, "inside, near the lower-left corner");
    ExpectColor(renderer->PixelAt(2, 25), kBlue, "above the quad");
    ExpectColor(renderer->PixelAt(30, 2), kBlue, "right of the quad");
}

TEST_F(SdlRendererTest, ClipRectanglesLimitTheQuadAndAnEmptyOneDrawsNothing) {
    renderer->BeginFrame({40, 30}, kBlue);
    const Rect clip{0, 0, 5, 30};
    renderer->DrawQuad(Square({0, 0}, {40, 30}, kRed), nullptr, &clip);
    // Zero width is not the same as no clip, which is a null pointer. Taken as no clip, the green
    // quad would cover all three probes.
    const Rect empty{20, 0, 0, 30};
    renderer->DrawQuad(Square({0, 0}, {40, 30}, Color{0, 1, 0, 1}), nullptr, &empty);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(2, 15), kRed, "inside the clip");
    ExpectColor(renderer->PixelAt(10, 15), kBlue, "outside the clip");
    ExpectColor(renderer->PixelAt(20, 15), kBlue, "under the empty clip");
}

TEST_F(SdlRendererTest, TexturesShowTheirTopRowAtTheTopAndTakeTheVertexTint) {
    // 1 x 16 texture: the top half white, the bottom half black.
    std::vector<uint8_t> rows;
    for (int y = 0; y < 16; ++y) {
        // Rows are appended from the top down, so y below 8 is the upper half of the picture.
        const uint8_t v = y < 8 ? 255 : 0;
        rows.insert(rows.end(), {v, v, v, 255});
    }
    Texture tex("Textures/TwoHalves", 1, 16, rows);
    renderer->BeginFrame({40, 30}, kBlue);
    // The tint multiplies the texel: white becomes yellow and black stays black. Pixel row 27 of
    // 30 falls on texture row 1 and pixel row 2 on row 14, both far from the border at row 8, so
    // filtering cannot mix the halves.
    renderer->DrawQuad(Square({0, 0}, {40, 30}, Color{1, 1, 0, 1}), &tex, nullptr);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(20, 27), Color{1, 1, 0, 1}, "upper half: white tinted yellow");
    ExpectColor(renderer->PixelAt(20, 2), Color{0, 0, 0, 1}, "lower half: black");
}

TEST_F(SdlRendererTest, AFrameOfAnotherSizeRemakesTheSurface) {
    renderer->BeginFrame({8, 6}, kRed);
    renderer->EndFrame();
    ExpectColor(renderer->PixelAt(7, 5), kRed, "the new corner");
    // In a frame 8 wide the last column is 7, so x = 8 lies outside and reads as the clear colour.
    // On a kept 40 x 30 surface it would still be a pixel.
    EXPECT_EQ(renderer->PixelAt(8, 5), Color::Clear());
}

TEST_F(SdlRendererTest, SavesTheFrameAsAPngOfItsSizeAndReportsAnUnwritablePath) {
    testsupport::TempFolder folder;
    renderer->BeginFrame({40, 30}, kBlue);
    renderer->DrawQuad(Square({0, 0}, {20, 30}, kRed), nullptr, nullptr);
    renderer->EndFrame();
    const std::string file = folder.str() + "/frame.png";
    std::string why;
    ASSERT_TRUE(renderer->SavePng(file, why)) << why;
    DecodedPng png;
    ASSERT_TRUE(DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 30);
    // The size is checked in every build, the pixels just where the decoder can deliver them.
    if (CanDecodePngPixels()) {
        ASSERT_EQ(png.rgba.size(), 40u * 30u * 4u);
        EXPECT_EQ(png.rgba[0], 255);            // top-left: red
        // Pixels are stored by rows from the top-left, four bytes each: 39 * 4 + 2 = 158 is the
        // blue byte of the last pixel in the top row.
        EXPECT_EQ(png.rgba[39 * 4 + 2], 255);  // top-right: blue
    }
    EXPECT_FALSE(renderer->SavePng(folder.str() + "/no/such/folder/frame.png", why));
    EXPECT_FALSE(why.empty());
}

TEST(PngWriterTest, WritesAFileEveryDecoderReadsAndRefusesNoPixels) {
    testsupport::TempFolder folder;
    // Wider than one stored deflate block, so the block splitting is exercised.
    const int w = 200, h = 100;
    // 200 * 100 * 4 = 80,000 bytes, while a stored deflate block holds at most 65,535.
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    // Neighbouring bytes differ by 7 modulo 256, so a byte lost or doubled where two blocks meet
    // shifts the rest and shows in the comparison. Alpha varies too.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    const std::string file = folder.str() + "/big.png";
    std::string why;
    ASSERT_TRUE(WritePng(file, w, h, rgba.data(), static_cast<size_t>(w) * 4, why)) << why;
    DecodedPng png;
    ASSERT_TRUE(DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, w);
    EXPECT_EQ(png.height, h);
    if (CanDecodePngPixels()) {
        EXPECT_EQ(png.rgba, rgba);
    }
    // A zero width and a null pixel pointer must each give false.
    EXPECT_FALSE(WritePng(file, 0, 5, rgba.data(), 4, why));
    EXPECT_FALSE(WritePng(file, 5, 5, nullptr, 20, why));
}

// Tall pictures are deflated in bands on several threads: the bands join into one stream that reads
// back as the same pixels, whatever the number of rows (one band, band edges, uneven bands).
TEST(PngWriterTest, PicturesDeflatedInBandsReadBackWhole) {
    // The size alone would not reveal a badly joined band, so without pixels there is nothing to
    // test.
    if (!CanDecodePngPixels()) GTEST_SKIP() << "this build reads only the size of a PNG";
    testsupport::TempFolder folder;
    const int w = 37;
    for (int h : {1, 127, 128, 256, 257, 600, 1334}) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        // One pixel in five gets bytes that jump by 31, and the other four hold i / 97, which
        // changes once in 97 bytes. The data thus mixes long runs with restless bytes.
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
    // The smaller of the two ratios sets the scale and fractions are dropped: 1080 * 750 / 1334 =
    // 607.2 gives 607, and 375 * 1334 / 750 = 667.
    const Case cases[] = {
        {{1920, 1080}, {607, 1080}},  // landscape desktop: the height limits
        {{750, 1334}, {750, 1334}},   // exactly the design screen
        {{375, 2000}, {375, 667}},    // narrow desktop: the width limits
        {{3000, 2668}, {1500, 2668}}, // large desktop: scaled up
        {{0, 0}, {750, 1334}},        // unknown desktop: design size
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = SdlWindow::FitInside({750, 1334}, c.desktop);
        EXPECT_EQ(got, c.want) << c.desktop.x << " x " << c.desktop.y;
    }
}

}  // namespace
