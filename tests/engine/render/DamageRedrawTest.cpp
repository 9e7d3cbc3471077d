// Frames drawn again only where they changed: after any sequence of frames, the picture equals the
// same frame drawn whole by a fresh renderer, and an unchanged frame draws nothing again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DamageGrid.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftRenderer.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Font.h"

namespace {

using namespace engine;

constexpr glm::ivec2 kSize{160, 120};

std::array<RenderVertex, 4> Box(glm::vec2 lo, glm::vec2 hi, Color c) {
    return {RenderVertex{{lo.x, lo.y}, c, {0, 0}}, RenderVertex{{lo.x, hi.y}, c, {0, 1}},
            RenderVertex{{hi.x, hi.y}, c, {1, 1}}, RenderVertex{{hi.x, lo.y}, c, {1, 0}}};
}

std::shared_ptr<Texture> Checker(int shade) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const auto v = static_cast<uint8_t>(((x + y) % 2) ? shade : 255 - shade);
            rgba.insert(rgba.end(), {v, 40, v, static_cast<uint8_t>(x < 2 ? 0 : 200)});
        }
    return std::make_shared<Texture>("Textures/Checker", 8, 8, rgba);
}

// What one frame draws, in order; each test changes a few of these from frame to frame.
struct Scene {
    Color clear{0.1f, 0.2f, 0.3f, 1};
    glm::vec2 mover{20, 20};
    float overlayAlpha = 0.5f;
    bool extra = false;    // a quad put in among the others
    bool swapped = false;  // the two overlapping quads drawn the other way round
    int crowd = 0;         // that many small quads put in before the rest
    std::string label = "驾校";
    std::shared_ptr<Texture> picture = Checker(60);
    const Texture* sampledTarget = nullptr;  // a render texture drawn as a quad, when set

    void Draw(Renderer& r) const {
        r.BeginFrame(kSize, clear);
        for (int i = 0; i < crowd; ++i) {
            const float x = static_cast<float>(5 + (i * 13) % 140);
            r.DrawQuad(Box({x, 100}, {x + 6, 106}, Color{1, 1, 0, 1}), nullptr, nullptr);
        }
        r.DrawQuad(Box({0, 0}, {160, 60}, Color{0, 0.6f, 0, 1}), nullptr, nullptr);  // ground
        const auto a = Box({30, 30}, {90, 80}, Color{1, 0, 0, 1}),
                   b = Box({60, 50}, {120, 100}, Color{0, 0, 1, 0.7f});
        r.DrawQuad(swapped ? b : a, nullptr, nullptr);
        r.DrawQuad(swapped ? a : b, nullptr, nullptr);
        if (extra) r.DrawQuad(Box({10, 70}, {50, 110}, Color{1, 1, 1, 1}), nullptr, nullptr);
        r.DrawQuad(Box(mover, mover + glm::vec2(24, 24), Color::White()), picture.get(), nullptr);
        const RenderVertex tilted[3] = {{{100, 10}, Color{1, 0.5f, 0, 1}, {0, 0}},
                                        {{150, 30}, Color{0, 1, 1, 1}, {1, 0}},
                                        {{110, 55}, Color{1, 0, 1, 0.8f}, {0, 1}}};
        static constexpr uint32_t kTriangle[3] = {0, 1, 2};
        r.DrawTriangles(tilted, kTriangle, nullptr, nullptr);
        const Rect clip{0, 0, 100, 120};
        r.DrawQuad(Box({0, 0}, {160, 120}, Color{0, 0, 0, overlayAlpha}), nullptr, &clip);
        if (sampledTarget) r.DrawQuad(Box({120, 80}, {150, 110}, Color::White()), sampledTarget, nullptr);
        r.DrawText({label, &Font::Get(), 18, Font::kNormal, Color::White(), {40, 8}, nullptr});
        r.EndFrame();
    }
};

std::unique_ptr<SoftRenderer> Make() {
    std::string why;
    auto r = SoftRenderer::Create(kSize, why);
    EXPECT_TRUE(r) << why;
    return r;
}

// The kept renderer's picture after drawing `scene` equals a fresh renderer's.
void ExpectSameAsWhole(SoftRenderer& kept, const Scene& scene, const std::string& step) {
    scene.Draw(kept);
    auto whole = Make();
    scene.Draw(*whole);
    const size_t bytes = static_cast<size_t>(kSize.x) * static_cast<size_t>(kSize.y) * 4;
    EXPECT_EQ(std::memcmp(kept.pixels(), whole->pixels(), bytes), 0) << "after " << step;
}

struct Step {
    const char* what;
    std::function<void(Scene&)> change;
};

TEST(DamageRedrawTest, EveryFrameEqualsTheSameFrameDrawnWhole) {
    const Step steps[] = {
        {"nothing changed", [](Scene&) {}},
        {"the textured quad moved",
         [](Scene& s) {
             s.mover = {70, 40};
         }},
        {"it moved by a pixel", [](Scene& s) { s.mover.x += 1; }},
        {"a quad put in among the others", [](Scene& s) { s.extra = true; }},
        {"that quad taken out again", [](Scene& s) { s.extra = false; }},
        {"two overlapping quads swapped", [](Scene& s) { s.swapped = true; }},
        {"the overlay's alpha changed", [](Scene& s) { s.overlayAlpha = 0.25f; }},
        {"the text changed", [](Scene& s) { s.label = "考试"; }},
        {"more draws put in than are looked ahead over", [](Scene& s) { s.crowd = 40; }},
        {"some of them taken out", [](Scene& s) { s.crowd = 7; }},
        {"another picture in the same place", [](Scene& s) { s.picture = Checker(200); }},
        {"the clear colour changed",
         [](Scene& s) {
             s.clear = Color{0.5f, 0, 0, 1};
         }},
        {"nothing changed again", [](Scene&) {}},
    };
    auto kept = Make();
    Scene scene;
    scene.Draw(*kept);
    for (const Step& step : steps) {
        step.change(scene);
        ExpectSameAsWhole(*kept, scene, step.what);
    }
}

TEST(DamageRedrawTest, AnUnchangedFrameDrawsNothingAgainAndASmallChangeLittle) {
    auto kept = Make();
    Scene scene;
    scene.Draw(*kept);
    EXPECT_EQ(kept->redrawnPixels(), static_cast<size_t>(kSize.x * kSize.y))
        << "the first frame is drawn whole";
    scene.Draw(*kept);
    EXPECT_EQ(kept->redrawnPixels(), 0u);
    scene.mover.x += 1;
    scene.Draw(*kept);
    EXPECT_GT(kept->redrawnPixels(), 0u);
    EXPECT_LE(kept->redrawnPixels(), static_cast<size_t>(4 * DamageGrid::kTile * DamageGrid::kTile));
}

TEST(DamageRedrawTest, AFrameSamplingARenderTextureIsDrawnWhole) {
    RenderTexture target(16, 16, 0, "Target");
    ASSERT_TRUE(target.Create());
    auto kept = Make();
    Scene scene;
    scene.sampledTarget = &target;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // The pass into the texture comes in the middle of the frame, as a camera into a texture does.
        kept->BeginFrame(kSize, scene.clear);
        ASSERT_TRUE(kept->BeginTarget(target, Color{frame * 0.4f, 1, 0, 1}));
        kept->EndTarget();
        kept->EndFrame();
        scene.Draw(*kept);
        EXPECT_EQ(kept->redrawnPixels(), static_cast<size_t>(kSize.x * kSize.y));
        const Color shown = kept->PixelAt(135, 95);
        EXPECT_NEAR(shown.g, 1.0f, 0.01f) << "the texture's last pass shows";
    }
}

TEST(DamageGridTest, RectanglesCoverTheMarkedTilesOnceEach) {
    DamageGrid grid;
    grid.Reset({100, 70});          // 4 x 3 tiles, the last column and row cut short
    grid.Mark({5, 5, 40, 20});      // tiles (0,0) and (1,0)
    grid.Mark({10, 40, 60, 50});    // tiles (0,1) and (1,1): the same span, so the first rectangle grows
    grid.Mark({99, 69, 200, 200});  // the corner tile, clipped to the frame
    grid.Mark({-50, -50, -1, -1});  // outside: nothing
    const auto& boxes = grid.Rectangles();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x0, 0);
    EXPECT_EQ(boxes[0].x1, 64);
    EXPECT_EQ(boxes[0].y1, 64);
    EXPECT_EQ(boxes[1].x0, 96);
    EXPECT_EQ(boxes[1].x1, 100);
    EXPECT_EQ(boxes[1].y0, 64);
    EXPECT_EQ(boxes[1].y1, 70);
    EXPECT_NEAR(grid.DamagedShare(), 5.0f / 12.0f, 1e-6f);
    grid.MarkAll();
    ASSERT_EQ(grid.Rectangles().size(), 1u);
    EXPECT_EQ(grid.Rectangles()[0].x1, 100);
    EXPECT_EQ(grid.Rectangles()[0].y1, 70);
}

}  // namespace
