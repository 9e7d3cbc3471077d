// The frame walk: the scene through orthographic cameras first, then canvases in sorting order with
// their graphics in hierarchy order; placeholders for pictures without pixels; masks as clip rectangles;
// drawing on the engine's Render phase; pictures decoded at their first draw; particles as one batch of
// quads, facing the camera in the scene and in their hierarchy turn under a canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/texture/PngDecoder.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Keeps every call as a line: "quad <first vertex colour> @<centre>" or "text <utf8> @<baseline>".
class RecordingRenderer : public Renderer {
public:
    // One record serves both kinds of call. For text, centre holds the left end of the baseline
    // and textured stays false. The clip is copied, and it means something only when clipped is
    // true.
    struct Call {
        bool text = false;
        std::string utf8;
        Color color;
        glm::vec2 centre{0.0f};
        bool textured = false;
        bool clipped = false;
        Rect clip;
    };

    // Both lists are emptied together, so after a draw they describe the latest frame only. The
    // count of frames runs on.
    void BeginFrame(glm::ivec2 size, const Color&) override {
        calls.clear();
        vertexCounts.clear();
        frameSize = size;
    }
    // Needs at least one vertex, as it reads the first and divides by their number. The centre is
    // the mean of all vertices, so a batch of quads around one point gives that point. The indices
    // are not recorded.
    void DrawTriangles(std::span<const RenderVertex> v, std::span<const uint32_t>, const Texture* texture,
                       const Rect* clip) override {
        glm::vec2 sum(0.0f);
        for (const RenderVertex& x : v) sum += x.position;
        calls.push_back({false, {}, v.front().color, sum / static_cast<float>(v.size()), texture != nullptr,
                         clip != nullptr, clip ? *clip : Rect{}});
        vertexCounts.push_back(v.size());
    }
    void DrawText(const TextDraw& t) override {
        calls.push_back({true, std::string(t.utf8), t.color, t.baselineLeft, false, t.clip != nullptr,
                         t.clip ? *t.clip : Rect{}});
    }
    // Counted at the end, so a frame that was begun but not finished does not count.
    void EndFrame() override { ++frames; }

    std::vector<Call> calls;
    // An index here matches the one in calls only as long as no text was drawn before it.
    std::vector<size_t> vertexCounts;  // of each triangle call (text calls leave no entry)
    glm::ivec2 frameSize{0};
    int frames = 0;
};

// UiScene supplies the canvas, the engine and the helpers for boxes and screen positions. Tests
// build a small scene, draw one frame into the recorder, and read the calls back in order.
class FrameRendererTest : public testui::UiScene {
protected:
    SceneObject* Coloured(const std::string& name, SceneObject* parent, glm::vec2 centre, Color c) {
        SceneObject* o = Box(name, parent, centre, {100, 100});
        o->GetComponent<Image>()->SetColor(c);
        return o;
    }
    // Draws at once, without an engine step, so a test decides exactly when a frame is made.
    void Draw() { frame.DrawFrame(); }

    // Must stay above the frame renderer: members are built in the order of their declaration, and
    // the renderer is built from this one.
    RecordingRenderer recorder;
    FrameRenderer frame{recorder};
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST_F(FrameRendererTest, GraphicsDrawInHierarchyOrderAtTheirScreenPlaceAndInactiveOnesAreLeftOut) {
    SceneObject* parent = Coloured("Parent", nullptr, {0, 0}, kRed);
    Coloured("Child", parent, {50, 0}, kGreen);
    Coloured("Sibling", nullptr, {-200, 100}, kBlue);
    Coloured("Hidden", nullptr, {0, 0}, Color::White())->SetActive(false);
    Draw();
    // The order is depth first: the parent, then its child, then the parent's sibling. The
    // inactive object adds no call.
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].color, kRed);
    EXPECT_EQ(recorder.calls[1].color, kGreen);
    EXPECT_EQ(recorder.calls[2].color, kBlue);
    EXPECT_NEAR(recorder.calls[1].centre.x, ScreenAt({50, 0}).x, 0.01f);
    EXPECT_NEAR(recorder.calls[2].centre.y, ScreenAt({-200, 100}).y, 0.01f);
    EXPECT_EQ(recorder.frameSize, glm::ivec2(750, 1334));
}

TEST_F(FrameRendererTest, CanvasesDrawInSortingOrderAndANestedOverridingCanvasTakesItsOwnTurn) {
    canvas->SetSortingOrder(5);
    Coloured("OnFive", nullptr, {0, 0}, kRed);
    SceneObject* nested = Coloured("Nested", nullptr, {0, 0}, kGreen);
    // The canvas sits on the same object as the green image, so that image takes its turn with the
    // nested canvas.
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(9);
    SceneObject* other = SceneObject::Create("Other", nullptr, true);
    // Made last but with the lowest order, so its image must come first: sorting order decides,
    // not creation.
    other->AddComponent<Canvas>()->SetSortingOrder(1);
    SceneObject* low = Box("OnOne", other, {0, 0}, {10, 10});
    low->GetComponent<Image>()->SetColor(kBlue);
    Draw();
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].color, kBlue);   // order 1
    EXPECT_EQ(recorder.calls[1].color, kRed);    // order 5
    EXPECT_EQ(recorder.calls[2].color, kGreen);  // nested, order 9
}

TEST_F(FrameRendererTest, ASpriteWithoutPixelsDrawsAsAPlaceholderOfItsNameCarryingTheName) {
    // Made with a size and no pixel data, which is what leads to a placeholder.
    auto texture = std::make_shared<Texture>("Textures/Car/Red", 64, 32);
    auto sprite = std::make_shared<Sprite>("Textures/Car/Red", texture, Rect{0, 0, 64, 32});
    Box("Car", nullptr, {0, 0}, {200, 100})->GetComponent<Image>()->SetSprite(sprite);
    // One white pixel, four bytes, is enough to count as a picture with pixels.
    auto painted = std::make_shared<Texture>("Textures/Dot", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    Box("Dot", nullptr, {0, 0}, {10, 10})
        ->GetComponent<Image>()
        ->SetSprite(std::make_shared<Sprite>("Textures/Dot", painted, Rect{0, 0, 1, 1}));
    Draw();
    // The car takes two calls, a coloured quad and then its name, and the dot takes one. Only the
    // last part of the path, Red, is used as the name.
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_FALSE(recorder.calls[0].textured);
    EXPECT_EQ(recorder.calls[0].color, FrameRenderer::PlaceholderColor("Red"));
    EXPECT_TRUE(recorder.calls[1].text);
    EXPECT_EQ(recorder.calls[1].utf8, "Red");
    EXPECT_TRUE(recorder.calls[2].textured);
    // The colour depends on the name, so different missing pictures can be told apart.
    EXPECT_NE(FrameRenderer::PlaceholderColor("Red"), FrameRenderer::PlaceholderColor("Blue"));
}

// An image that picks its sprite when its mesh is rebuilt, as images naming their sprite by text do.
class LateSpriteImage : public Image {
public:
    std::shared_ptr<Sprite> pending;

protected:
    // Sets the sprite in the middle of a rebuild, so the image has to use it for the mesh being
    // built. The pending sprite is kept, and each later rebuild sets it again.
    void OnWillRebuildMesh() override {
        if (pending) SetSprite(pending);
    }
};

TEST_F(FrameRendererTest, AnImageThatPicksItsSpriteWhenRebuiltDrawsThatSpriteInItsFirstFrame) {
    SceneObject* o = Box("Late", nullptr, {0, 0}, {200, 100}, false);
    auto* image = o->AddComponent<LateSpriteImage>();
    image->pending = std::make_shared<Sprite>("Atlas/Hud/jiasu", std::make_shared<Texture>("Atlas/Hud", 64, 64),
                                              Rect{0, 0, 64, 64});
    Draw();
    // A quad and a name from the very first draw. A sprite taken up only at the next rebuild would
    // not show here yet.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].color, FrameRenderer::PlaceholderColor("jiasu"));
    EXPECT_TRUE(recorder.calls[1].text);
    EXPECT_EQ(recorder.calls[1].utf8, "jiasu");
}

TEST_F(FrameRendererTest, TextsDrawEachRunInItsOwnColour) {
    SceneObject* o = Box("Label", nullptr, {0, 0}, {600, 100}, false);
    Text* text = o->AddComponent<Text>();
    // The tag colours the last word only and must not appear in what is drawn.
    text->SetText("考试 <color=#FF0000>通过</color>");
    text->SetColor(kBlue);
    Draw();
    std::string all;
    for (const auto& call : recorder.calls) {
        ASSERT_TRUE(call.text);
        all += call.utf8;
    }
    // The runs are joined before comparing, so the test does not care where the text is split,
    // only that nothing is lost or reordered.
    EXPECT_EQ(all, "考试 通过");
    ASSERT_GE(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.front().color, kBlue);
    // The tag's colour replaces the text's own blue for that run.
    EXPECT_EQ(recorder.calls.back().color, kRed);
}

// Effects draw beneath the text, the last one lowest: a shadow one copy at its distance, an outline
// four at the distance's diagonals, in the effect's colour (faded with the text's when it says so);
// a disabled effect draws nothing.
TEST_F(FrameRendererTest, ShadowsAndOutlinesOfATextDrawBeneathItInTheirColourAtTheirOffsets) {
    SceneObject* o = Box("Label", nullptr, {0, 0}, {600, 100}, false);
    Text* text = o->AddComponent<Text>();
    text->SetText("考试");
    // Half transparent, to show which effects fade with the text: the shadow's red goes from alpha
    // 1 to 1 * 0.5 = 0.5.
    text->SetColor(Color{0, 0, 1, 0.5f});
    Shadow* shadow = o->AddComponent<Shadow>();
    shadow->effectColor = kRed;
    shadow->effectDistance = {4, -6};
    Outline* outline = o->AddComponent<Outline>();
    outline->effectColor = Color{0, 1, 0, 0.8f};
    outline->effectDistance = {2, 3};
    // Keeps the outline at its own alpha of 0.8; fading it with the text would give 0.4.
    outline->useGraphicAlpha = false;
    Draw();
    // Four outline copies, one shadow and the text itself.
    ASSERT_EQ(recorder.calls.size(), 6u);
    // The text is drawn last, on top, so its place is the point the copies are measured from.
    const glm::vec2 at = recorder.calls.back().centre;
    // Listed in drawing order. The outline was added after the shadow and so lies beneath it,
    // which puts its four copies first.
    const struct {
        glm::vec2 offset;
        Color color;
    } want[] = {{{-2, -3}, {0, 1, 0, 0.8f}}, {{-2, 3}, {0, 1, 0, 0.8f}}, {{2, -3}, {0, 1, 0, 0.8f}},
                {{2, 3}, {0, 1, 0, 0.8f}},   {{4, -6}, {1, 0, 0, 0.5f}}, {{0, 0}, {0, 0, 1, 0.5f}}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(recorder.calls[i].text);
        EXPECT_EQ(recorder.calls[i].utf8, "考试");
        EXPECT_FLOAT_EQ(recorder.calls[i].centre.x - at.x, want[i].offset.x);
        EXPECT_FLOAT_EQ(recorder.calls[i].centre.y - at.y, want[i].offset.y);
        EXPECT_EQ(recorder.calls[i].color, want[i].color);
    }
    outline->SetEnabled(false);
    shadow->SetEnabled(false);
    Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    // With both effects off the text stays where it was, so they add copies without moving it.
    EXPECT_EQ(recorder.calls[0].centre, at);
}

TEST_F(FrameRendererTest, GraphicsUnderARectangleMaskAreClippedToItOnTheScreen) {
    SceneObject* mask = Box("Mask", nullptr, {0, 0}, {200, 100}, false);
    mask->AddComponent<RectMask2D>();
    // Fits within the mask's 200 by 100, and yet the clip is still passed on: it comes from being
    // under the mask, not from sticking out.
    Coloured("Inside", mask, {0, 0}, kRed);
    Coloured("Free", nullptr, {0, 0}, kGreen);
    Draw();
    ASSERT_EQ(recorder.calls.size(), 2u);
    ASSERT_TRUE(recorder.calls[0].clipped);
    // Refers into the recorder's list, so it is good only until the next frame clears that.
    const Rect& clip = recorder.calls[0].clip;
    // The mask is centred on a 750 by 1334 screen, so its lower left corner is at (375 - 100, 667
    // - 50) = (275, 617).
    EXPECT_NEAR(clip.x, 375.0f - 100.0f, 0.01f);
    EXPECT_NEAR(clip.y, 667.0f - 50.0f, 0.01f);
    EXPECT_NEAR(clip.width, 200.0f, 0.01f);
    EXPECT_NEAR(clip.height, 100.0f, 0.01f);
    // The clip must end with the mask's children and not carry over to the next graphic.
    EXPECT_FALSE(recorder.calls[1].clipped);
}

TEST_F(FrameRendererTest, SceneFiguresDrawBeforeTheCanvasesAtTheirProjectedPlace) {
    // Made before the figure, so drawing the figure first cannot come from the order of creation.
    Coloured("Ui", nullptr, {0, 0}, kRed);
    SceneObject* camObj = SceneObject::Create("Camera");
    Camera* camera = camObj->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camObj->transform().SetPosition({0, 0, -10});
    SceneObject* figure = SceneObject::Create("Student");
    // No skeleton is given to it, and it draws as a single placeholder quad coloured by its
    // object's name.
    figure->AddComponent<SkeletonFigure>();
    figure->transform().SetPosition({1, 2, 0});
    Draw();
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].color, FrameRenderer::PlaceholderColor("Student"));
    // The camera's own projection gives the expected place. A half height of 5 units over 667
    // pixels is 133.4 pixels a unit, so (1,2) lands near (508.4, 933.8).
    const glm::vec3 want = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(recorder.calls[0].centre.x, want.x, 0.01f);
    EXPECT_NEAR(recorder.calls[0].centre.y, want.y, 0.01f);
    EXPECT_EQ(recorder.calls[1].color, kRed);
}

// Still particles of one size, half transparent all their life, from one burst of `count`.
ParticleSystem* Sparks(SceneObject* obj, int32_t count, float size) {
    // The system is kept inactive until its settings are in place, so it does not start with the
    // defaults.
    obj->SetActive(false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    // Without speed the particles stay at the emitter, and the mean of their corners is the
    // object's own position.
    ps->main().startSpeed = {0.0f, 0.0f};
    ps->main().startSize = {size, size};
    ps->main().startLifetime = 10.0f;
    // No steady emission, so the burst alone decides how many particles there are.
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {ParticleBurst{0.0f, count}};
    // A single key gives the same colour at every age.
    ps->colorOverLifetime().keys = {{0.0f, {1, 1, 1, 0.5f}}};
    obj->SetActive(true);
    // Goes past the burst at time 0 and stays far below the lifetime of 10, so all the particles
    // are alive.
    ps->Simulate(0.1f);
    return ps;
}

TEST_F(FrameRendererTest, ParticlesDrawAsOneBatchFacingTheCameraAndInTheirTurnUnderACanvas) {
    SceneObject* camObj = SceneObject::Create("Camera");
    Camera* camera = camObj->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camObj->transform().SetPosition({0, 0, -10});
    SceneObject* puff = SceneObject::Create("Puff");
    puff->transform().SetPosition({1, 2, 0});
    Sparks(puff, 3, 1.0f);
    Coloured("Before", nullptr, {0, 0}, kRed);
    SceneObject* sparks = Box("Sparks", nullptr, {100, 0}, {10, 10});
    // The box gives the particles a place on the canvas, while its own image would add a call.
    sparks->GetComponent<Image>()->SetEnabled(false);
    Sparks(sparks, 2, 20.0f);
    Coloured("After", nullptr, {0, 0}, kBlue);
    Draw();
    // Puff, red, sparks, blue. A fifth call would mean that the particles under the canvas had
    // also been drawn through the camera.
    ASSERT_EQ(recorder.calls.size(), 4u);
    const glm::vec3 want = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(recorder.calls[0].centre.x, want.x, 0.01f);
    EXPECT_NEAR(recorder.calls[0].centre.y, want.y, 0.01f);
    EXPECT_EQ(recorder.calls[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(recorder.calls[1].color, kRed);
    EXPECT_NEAR(recorder.calls[2].centre.x, ScreenAt({100, 0}).x, 0.01f);
    EXPECT_EQ(recorder.calls[2].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(recorder.calls[3].color, kBlue);
    // Four corners a particle: 3 * 4 = 12 here and 2 * 4 = 8 below. The indices match those of the
    // calls because no text is drawn.
    EXPECT_EQ(recorder.vertexCounts[0], 12u);  // three quads in one call
    EXPECT_EQ(recorder.vertexCounts[2], 8u);
}

TEST_F(FrameRendererTest, DrawsOnTheRenderPhaseUntilItIsGone) {
    // Held by pointer so that it can be destroyed while the engine goes on running.
    auto attached = std::make_unique<FrameRenderer>(recorder);
    attached->AttachTo(engine);
    Step(2);
    EXPECT_EQ(recorder.frames, 2);
    // Destruction has to detach it from the engine, or the next step would draw through an object
    // that is gone.
    attached.reset();
    Step(1);
    EXPECT_EQ(recorder.frames, 2);
}

TEST(NullRendererTest, CountsTheLastFrameAndSkipsWhatAnEmptyClipHides) {
    NullRenderer null;
    const std::array<RenderVertex, 4> quad{};
    // A width of 0 is enough to make the clip empty, whatever its height.
    const Rect empty{0, 0, 0, 10};
    null.BeginFrame({10, 10}, Color::Black());
    null.DrawQuad(quad, nullptr, nullptr);
    null.DrawQuad(quad, nullptr, &empty);
    null.DrawText({"abc"});
    null.DrawText({""});
    null.EndFrame();
    EXPECT_EQ(null.counts().frames, 1);
    // One quad and the text abc. The quad under the empty clip and the empty string count for
    // nothing.
    EXPECT_EQ(null.counts().drawCalls, 2);
    // The one quad that counts is two triangles.
    EXPECT_EQ(null.counts().triangles, 2);
    EXPECT_EQ(null.counts().texts, 1);
    null.BeginFrame({10, 10}, Color::Black());
    null.EndFrame();
    EXPECT_EQ(null.counts().frames, 2);
    // The counts of draws start again with each frame, while the number of frames adds up.
    EXPECT_EQ(null.counts().drawCalls, 0);
}


TEST_F(FrameRendererTest, APictureIsDecodedAtItsFirstDrawNotWhileFramesRunUndrawn) {
    const std::string folder = DS_FIXTURES_DIR "/textures/Textures/";
    auto tiny = Texture::FromPngFile("Textures/Tiny", folder + "Tiny.png", 3, 2);
    Box("Tiny", nullptr, {0, 0}, {30, 20})
        ->GetComponent<Image>()
        ->SetSprite(std::make_shared<Sprite>("Textures/Tiny", tiny, Rect{0, 0, 3, 2}));
    // The fixture's renderer is not attached to the engine, so these steps run without drawing and
    // must leave the file undecoded.
    Step(5);
    EXPECT_FALSE(tiny->pixelsDecoded());
    Draw();
    // Checked before the skip below, so it has to hold even in a build that cannot read pixels.
    EXPECT_TRUE(tiny->pixelsDecoded());
    if (!CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only";
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.calls[0].textured);
    // Three by two pixels at four bytes each, 24 in all.
    EXPECT_EQ(tiny->pixels().size(), 3u * 2u * 4u);
}

TEST_F(FrameRendererTest, APictureWhosePixelsDoNotDecodeWarnsOnceAndDrawsAsAPlaceholder) {
    // Skipped first, because without pixel decoding there is no failed decode to warn about.
    if (!CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only";
    // Has to exist before the first draw, since that is when decoding fails and the warning is
    // given.
    testsupport::LogCapture log;
    auto broken = Texture::FromPngFile("Textures/Truncated", DS_FIXTURES_DIR "/textures/Textures/Truncated.png", 3, 2);
    Box("Broken", nullptr, {0, 0}, {30, 20})
        ->GetComponent<Image>()
        ->SetSprite(std::make_shared<Sprite>("Textures/Truncated", broken, Rect{0, 0, 3, 2}));
    Draw();
    // The second draw must remember the failure instead of decoding and warning again.
    Draw();
    EXPECT_EQ(log.warnings.size(), 1u);
    ASSERT_FALSE(recorder.calls.empty());
    // The recorder holds only the second frame by now, so the placeholder must also appear when no
    // new warning is given.
    EXPECT_FALSE(recorder.calls[0].textured);
    EXPECT_EQ(recorder.calls[0].color, FrameRenderer::PlaceholderColor("Truncated"));
}

}  // namespace
