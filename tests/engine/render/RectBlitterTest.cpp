// Rectangle blits against the software renderer's triangle fill: every draw is made twice, once by a renderer that blits
// axis-aligned quads and once by one that sends everything through the triangle fill, over the same
// noisy half-transparent background, and the two frames must be equal byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/render/SoftRenderer.h"
#include "engine/texture/Texture.h"

namespace {

using namespace engine;

// The size is chosen so that the grid in the alpha test fills it exactly: 16 columns of 3 pixels
// make 48 and 16 rows of 2.5 make 40.
constexpr glm::ivec2 kFrame{48, 40};

// The same seed gives the same bytes on every run, because the output of mt19937 is fixed by the
// standard. With `opaque` set, each fourth byte becomes 255 without drawing a random number, so an
// opaque picture does not share its colours with a plain one of the same seed.
Texture Noise(const char* name, int w, int h, unsigned seed, bool opaque = false) {
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = opaque && i % 4 == 3 ? 255 : static_cast<uint8_t>(random() & 0xFF);
    return Texture(name, w, h, rgba);
}

// Corners run lower left, upper left, upper right, lower right, with y pointing up, and the index
// lists below count on that order. `lo` may lie right of or above `hi`, and the uv corners may be
// swapped too; the texture then stays tied to its corners and appears mirrored.
std::array<RenderVertex, 4> Quad(glm::vec2 lo, glm::vec2 hi, Color c, glm::vec2 uvLo = {0, 0}, glm::vec2 uvHi = {1, 1}) {
    return {RenderVertex{{lo.x, lo.y}, c, uvLo}, RenderVertex{{lo.x, hi.y}, c, {uvLo.x, uvHi.y}},
            RenderVertex{{hi.x, hi.y}, c, uvHi}, RenderVertex{{hi.x, lo.y}, c, {uvHi.x, uvLo.y}}};
}

class RectBlitterTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use both
    // renderers without checking them again.
    void SetUp() override {
        std::string why;
        blits = SoftRenderer::Create(kFrame, why);
        triangles = SoftRenderer::Create(kFrame, why);
        ASSERT_TRUE(blits && triangles) << why;
        // This switch is the sole difference between the two renderers. Without it both frames
        // would come from the same path and the comparison would prove nothing.
        triangles->SetRectBlits(false);
    }

    // Draws `scene` into both renderers over the background and compares the frames.
    void ExpectSameFrames(const std::function<void(Renderer&)>& scene, const std::string& what) {
        for (SoftRenderer* r : {blits.get(), triangles.get()}) {
            r->BeginFrame(kFrame, Color{0.1f, 0.2f, 0.3f, 0.4f});
            // The background passes through the two paths as well, so a fault in a plain
            // full-frame textured quad shows up in every scene. Its texels have random alpha,
            // which makes the destination alpha vary from place to place before the scene is
            // blended over it.
            r->DrawQuad(Quad({0, 0}, glm::vec2(kFrame), Color::White()), &background, nullptr);
            scene(*r);
            r->EndFrame();
        }
        // Channels read back as bytes / 255, so equal colours are equal bytes.
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kFrame.y; ++y) {
            for (int x = 0; x < kFrame.x; ++x) {
                const Color a = blits->PixelAt(x, y), b = triangles->PixelAt(x, y);
                // Exact float comparison is intended here, as a tolerance would hide a blend that
                // rounds one byte step differently.
                if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
                // Both coordinates are set at the first mismatch only. The scan goes left to right
                // from the bottom row, so the message names the lowest differing pixel, and the
                // leftmost one in that row.
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
        EXPECT_EQ(differing, 0) << what << ": first at (" << firstX << ", " << firstY << ") from the bottom";
    }

    std::unique_ptr<SoftRenderer> blits;
    std::unique_ptr<SoftRenderer> triangles;
    Texture background = Noise("Textures/Background", 13, 7, 1);
    Texture picture = Noise("Textures/Picture", 9, 11, 2);
    Texture opaquePicture = Noise("Textures/OpaquePicture", 9, 11, 3, true);
};

TEST_F(RectBlitterTest, QuadsDrawTheSamePixelsAsTheTriangleFill) {
    struct Case {
        const char* what;
        glm::vec2 lo, hi;
        Color color;
        bool textured;
        glm::vec2 uvLo{0, 0}, uvHi{1, 1};
        // A pointer, so that null can mean no clipping, which is different from a clip with no
        // area. It refers to the locals declared below, which outlive the loop over the cases.
        const Rect* clip = nullptr;
    };
    // Fractional edges fall inside pixels, so the two paths must agree on which border pixels a
    // clip keeps.
    const Rect clip{5.5f, 3.2f, 20.0f, 17.7f};
    const Rect emptyClip{10, 10, 0, 5};
    // The cases go after the places where two fills could part ways: rounding of fractional,
    // negative and outside corners, reversed corners, alpha at or near its ends, and stepping
    // through the texture. With one texel column, u stays at 0.5 across the whole width, which is
    // 4.5 of 9 columns, so the step per pixel is zero.
    const Case cases[] = {
        {"solid, opaque", {4, 5}, {30, 20}, Color{1, 0.5f, 0, 1}, false},
        {"solid, half transparent", {4, 5}, {30, 20}, Color{0.9f, 0.3f, 0.6f, 0.5f}, false},
        {"solid, almost clear", {4, 5}, {30, 20}, Color{0.2f, 0.9f, 0.1f, 0.01f}, false},
        {"solid, clear", {4, 5}, {30, 20}, Color{1, 1, 1, 0}, false},
        {"solid, past every frame edge", {-7.5f, -3}, {60, 51.2f}, Color{0.3f, 0.3f, 1, 0.7f}, false},
        {"solid, fractional corners", {3.7f, 2.2f}, {17.4f, 29.9f}, Color{0.5f, 1, 0.5f, 0.6f}, false},
        {"solid, negative fractions", {-0.6f, -0.4f}, {9.5f, 8.5f}, Color{1, 0, 1, 0.8f}, false},
        {"solid, drawn right to left", {30, 20}, {4, 5}, Color{0, 1, 1, 0.3f}, false},
        {"solid, clipped", {0, 0}, {48, 40}, Color{0.4f, 0.1f, 0.9f, 0.75f}, false, {0, 0}, {1, 1}, &clip},
        {"solid, empty clip", {0, 0}, {48, 40}, Color{0.4f, 0.1f, 0.9f, 0.75f}, false, {0, 0}, {1, 1}, &emptyClip},
        {"textured, untinted", {2, 3}, {41, 37}, Color::White(), true},
        {"textured, tinted and faded", {2, 3}, {41, 37}, Color{0.8f, 0.5f, 0.9f, 0.6f}, true},
        {"textured, part of the picture", {6, 1}, {29, 33}, Color::White(), true, {0.2f, 0.3f}, {0.7f, 0.9f}},
        {"textured, mirrored", {6, 1}, {29, 33}, Color{1, 1, 1, 0.9f}, true, {1, 1}, {0, 0}},
        {"textured, one texel column", {6, 1}, {29, 33}, Color::White(), true, {0.5f, 0}, {0.5f, 1}},
        {"textured, past the frame edges", {-10.3f, -8.8f}, {55.1f, 44.6f}, Color{1, 0.9f, 0.8f, 1}, true},
        {"textured, fractional and clipped", {1.3f, 0.6f}, {44.7f, 38.2f}, Color::White(), true, {0, 0}, {1, 1}, &clip},
    };
    for (const Case& c : cases) {
        ExpectSameFrames([&](Renderer& r) { r.DrawQuad(Quad(c.lo, c.hi, c.color, c.uvLo, c.uvHi), c.textured ? &picture : nullptr, c.clip); },
                         c.what);
    }
}

// Pictures drawn at about one texel a pixel, whose rows are runs of consecutive texels blended eight
// at a time: opaque, clear and mixed blocks, runs cut by clipping and by a repeated column.
TEST_F(RectBlitterTest, PicturesAtAboutOneTexelAPixelBlendAsTheTriangleFill) {
    // Just the colours of this noise survive unchanged; alpha is rewritten below for two of every
    // three blocks.
    std::vector<uint8_t> rgba = Noise("Textures/Unused", 44, 36, 4).pixels();
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        // A row of 44 texels has blocks 0 to 5, the last with four texels. Columns 0-7 and 24-31
        // become opaque, 8-15 and 32-39 clear, and 16-23 and 40-43 keep their noise.
        const size_t x = i % 44, block = x / 8;
        uint8_t& alpha = rgba[4 * i + 3];
        alpha = block % 3 == 0 ? 255 : block % 3 == 1 ? 0 : alpha;
        // Flipping the top bit turns 255 into 127 and 0 into 128, so a block that looks uniform
        // has one texel that is not. As 97 does not divide evenly into rows of 44, the strays
        // wander: texel 97 is column 9 of row 2, inside a clear block.
        if (i % 97 == 0) alpha = static_cast<uint8_t>(alpha ^ 0x80);  // a stray texel in a block
    }
    const Texture blocky("Textures/Blocky", 44, 36, rgba);
    const Rect clip{3.0f, 2.0f, 39.0f, 30.0f};
    struct Case {
        const char* what;
        glm::vec2 lo, hi;
        const Rect* clip;
    };
    // The quads are 45, 44, 43, 45 and 44 pixels wide for 44 texels, so a run may repeat a column,
    // match exactly or skip one. The clip and the negative left edges make runs begin partway
    // through the picture.
    const Case cases[] = {
        {"one more pixel than texels", {1, 1}, {46, 38}, nullptr},
        {"as many pixels as texels", {2, 2}, {46, 38}, nullptr},
        {"one pixel fewer", {2, 2}, {45, 37}, nullptr},
        {"odd width, clipped", {-3, -1}, {42, 36}, &clip},
        {"past the left edge", {-9, 0}, {35, 36}, nullptr},
    };
    for (const Case& c : cases)
        ExpectSameFrames([&](Renderer& r) { r.DrawQuad(Quad(c.lo, c.hi, Color::White()), &blocky, c.clip); }, c.what);
}

// Every alpha value over the noisy background, in one draw of 16 x 16 little quads (on an opaque
// picture, so that the tint's alpha is the texels' too).
TEST_F(RectBlitterTest, EveryAlphaBlendsAsTheTriangleFillBlendsIt) {
    for (bool textured : {false, true}) {
        std::vector<RenderVertex> vertices;
        std::vector<uint32_t> indices;
        for (uint32_t a = 0; a < 256; ++a) {
            // Alpha 37 gives column 5 and row 2, so its quad runs from (15, 5) to (18, 7.5). The
            // half-pixel height makes every second row boundary cut through a pixel row, where
            // neighbouring quads must neither overlap nor leave a gap differently in the two
            // paths.
            const glm::vec2 lo{static_cast<float>(a % 16) * 3.0f, static_cast<float>(a / 16) * 2.5f};
            // Odd multipliers modulo 256 give each byte value once, so the colours vary widely
            // along with alpha. For 37 the bytes are 3, 225, 218 and 37.
            const Color c{static_cast<float>(a * 7 % 256) / 255.0f, static_cast<float>(a * 13 % 256) / 255.0f,
                          static_cast<float>(255 - a) / 255.0f, static_cast<float>(a) / 255.0f};
            // Taken before the four corners are added, since the indices count from the first of
            // them.
            const uint32_t first = static_cast<uint32_t>(vertices.size());
            for (const RenderVertex& v : Quad(lo, lo + glm::vec2(3.0f, 2.5f), c)) vertices.push_back(v);
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + i);
        }
        ExpectSameFrames([&](Renderer& r) { r.DrawTriangles(vertices, indices, textured ? &opaquePicture : nullptr, nullptr); },
                         textured ? "textured" : "solid");
    }
}

// Meshes that are not rectangles of one colour keep the triangle fill, and so keep their pixels.
TEST_F(RectBlitterTest, OtherMeshesKeepTheTriangleFill) {
    struct Case {
        const char* what;
        std::vector<RenderVertex> vertices;
        std::vector<uint32_t> indices;
    };
    const Color c{0.7f, 0.2f, 0.4f, 0.6f};
    // Turns a 24 x 16 rectangle about the frame's centre. At 90 degrees the sides line up with the
    // axes again, but u now changes along y and v along x, which a plain row-by-row copy of texels
    // cannot express.
    auto rotated = [&](float degrees) {
        std::vector<RenderVertex> v;
        const float r = glm::radians(degrees);
        for (glm::vec2 p : {glm::vec2{-12, -8}, glm::vec2{-12, 8}, glm::vec2{12, 8}, glm::vec2{12, -8}})
            v.push_back({glm::vec2{24, 20} + glm::vec2{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)}, c,
                         {p.x > 0 ? 1.0f : 0.0f, p.y > 0 ? 1.0f : 0.0f}});
        return v;
    };
    auto quad = [&](Color corner) {
        auto q = Quad({5, 5}, {40, 30}, c);
        // Corner 2 belongs to both triangles of the usual split, so each half gets a colour
        // gradient.
        q[2].color = corner;
        return std::vector<RenderVertex>(q.begin(), q.end());
    };
    const auto plain = quad(c);
    // Several cases have the vertices of a rectangle but indices that do not cover it once. The
    // overlapping halves share the left side instead of the diagonal, so part is blended twice and
    // part not at all; at alpha 0.6 the doubled part reaches a coverage of 1 - 0.4 x 0.4 = 0.84.
    const Case cases[] = {
        {"rotated by 30 degrees", rotated(30), {0, 1, 2, 0, 2, 3}},
        {"rotated by 90 degrees", rotated(90), {0, 1, 2, 2, 3, 0}},
        {"one corner of another colour", quad(Color{0.1f, 0.9f, 0.4f, 0.6f}), {0, 1, 2, 0, 2, 3}},
        {"overlapping halves", plain, {0, 1, 2, 0, 1, 3}},
        {"the same half twice", plain, {0, 1, 2, 2, 1, 0}},
        {"one triangle", plain, {0, 1, 2}},
        {"a rectangle and a lone triangle", plain, {0, 1, 2, 0, 2, 3, 0, 1, 2}},
    };
    for (const Case& k : cases) {
        // The casts give both list elements one type, which the range-for needs to deduce it.
        for (const Texture* texture : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(&picture)})
            ExpectSameFrames([&](Renderer& r) { r.DrawTriangles(k.vertices, k.indices, texture, nullptr); }, k.what);
    }
}

// A nine-sliced picture is nine rectangles in one mesh over shared corners, drawn in order with text
// and triangles around it.
TEST_F(RectBlitterTest, SlicedMeshesBetweenOtherDrawsKeepTheirOrder) {
    std::vector<RenderVertex> vertices;
    const float xs[4] = {3.0f, 7.5f, 35.2f, 44.0f}, ys[4] = {2.0f, 6.0f, 30.0f, 37.5f};
    const float us[4] = {0.0f, 0.3f, 0.7f, 1.0f};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) vertices.push_back({{xs[x], ys[y]}, Color{1, 1, 1, 0.8f}, {us[x], us[y]}});
    std::vector<uint32_t> indices;
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 3; ++x) {
            // Vertices are stored row by row, four to a row. The middle cell (1, 1) has ll 5, ul
            // 9, ur 10 and lr 6, and it shares these corners with its neighbours.
            const uint32_t ll = y * 4 + x, ul = ll + 4, ur = ll + 5, lr = ll + 1;
            for (uint32_t i : {ll, ul, ur, ur, lr, ll}) indices.push_back(i);
        }
    }
    const auto under = Quad({0, 0}, {48, 20}, Color{0.2f, 0.8f, 0.2f, 0.5f});
    const std::vector<RenderVertex> over(std::begin(under), std::end(under));
    ExpectSameFrames(
        [&](Renderer& r) {
            // Half-transparent layers do not commute, so a renderer that held the nine rectangles
            // back or drew them early would change the pixels where the layers overlap.
            r.DrawTriangles(std::vector<RenderVertex>{{{0, 0}, Color{1, 0, 0, 0.5f}}, {{48, 40}, Color{1, 0, 0, 0.5f}}, {{48, 0}, Color{1, 0, 0, 0.5f}}},
                            std::vector<uint32_t>{0, 1, 2}, nullptr, nullptr);
            r.DrawTriangles(vertices, indices, &picture, nullptr);
            r.DrawTriangles(over, std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, nullptr, nullptr);
        },
        "sliced picture between a triangle and a rectangle");
}

}  // namespace
