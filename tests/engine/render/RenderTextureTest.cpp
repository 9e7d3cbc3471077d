// Render textures: creation and release, the renderers that keep pictures of them, cameras drawing into
// them through the frame walk, and raw images showing them (headless counts and the software renderer's pixels).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SoftRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// The simplest thing the scene draws: the frame walk gives it its stand-in quad.
class Marker : public RendererComponent {};

// Stands in for a renderer that keeps a picture of the texture, counting how often it is told to
// drop it. With `reattach` set it registers again from inside the callback, so the texture has to
// cope with its list of backends changing while it is telling them.
class CountingBackend : public RenderTexture::Backend {
public:
    void OnRenderTextureDropped(const RenderTexture& texture) override {
        ++drops;
        if (reattach) texture.Attach(*this);
    }
    int drops = 0;
    bool reattach = false;
};

TEST(RenderTextureTest, CreateRefusesSizesAndDepthsItCannotHoldWithOneWarning) {
    struct Case {
        int32_t width, height, depth;
        bool created;
    };
    // Depths 0, 16, 24 and 32 are accepted and 8 is not. A side must be at least 1 and no more
    // than Texture::kMaxSize, so zero, a negative side and one past the limit are refused.
    const Case cases[] = {
        {1024, 1024, 16, true}, {1, 1, 0, true},   {256, 64, 24, true},
        {16, 16, 32, true},     {0, 16, 16, false}, {16, -4, 16, false},
        {Texture::kMaxSize + 1, 16, 16, false},    {16, 16, 8, false},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        RenderTexture texture(c.width, c.height, c.depth);
        EXPECT_EQ(texture.Create(), c.created) << c.width << " x " << c.height << " @" << c.depth;
        EXPECT_EQ(texture.IsCreated(), c.created);
        // Counted before the second Create below, so the single warning belongs to the first
        // refusal.
        EXPECT_EQ(log.warnings.size(), c.created ? 0u : 1u);
        EXPECT_TRUE(texture.Create() == c.created);  // a second Create changes nothing
    }
}

TEST(RenderTextureTest, ReleaseDiscardAndDestructionTellEachAttachedBackendOnce) {
    // Declared outside the inner scope because the texture's destructor calls the backends still
    // attached, which must therefore outlive it.
    CountingBackend a, b, detached;
    {
        RenderTexture texture(64, 32, 16, "Viewer");
        ASSERT_TRUE(texture.Create());
        texture.Attach(a);
        texture.Attach(a);  // attaching twice is still one picture to drop
        texture.Attach(b);
        texture.Attach(detached);
        texture.Detach(detached);
        texture.Release();
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_EQ(a.drops, 1);
        EXPECT_EQ(b.drops, 1);
        // Release forgets the backends it has told, so a second one reaches nobody and the counts
        // stay put.
        texture.Release();  // nobody attached any more
        EXPECT_EQ(a.drops, 1);

        ASSERT_TRUE(texture.Create());
        b.reattach = true;  // a backend may attach again from its handler
        texture.Attach(b);
        // Discarding drops the kept pictures but leaves the texture created, unlike Release. The
        // handler of `b` attaches again during this call, which is why `b` hears of the
        // destruction later. `a` was not attached after the release and stays at 1.
        texture.DiscardContents();
        EXPECT_TRUE(texture.IsCreated());
        EXPECT_EQ(b.drops, 2);
        // Switched off before the scope ends, so that the handler does not attach to a texture
        // that is being destroyed.
        b.reattach = false;
    }
    EXPECT_EQ(b.drops, 3);  // the re-attached one hears of the destruction
    EXPECT_EQ(a.drops, 1);
    EXPECT_EQ(detached.drops, 0);
}

TEST(RenderTextureTest, TheNullRendererCountsPassesApartAndRefusesNestedOrUncreatedTargets) {
    NullRenderer null;
    RenderTexture texture(16, 16, 16), other(16, 16, 16);
    // Zeroed vertices are enough, because this renderer is asked for counts and not for pixels.
    const std::array<RenderVertex, 4> quad{};
    null.BeginFrame({10, 10}, Color::Black());
    EXPECT_FALSE(null.BeginTarget(texture, Color::Clear()));  // not created
    ASSERT_TRUE(texture.Create() && other.Create());
    ASSERT_TRUE(null.BeginTarget(texture, Color::Clear()));
    // The refused call must leave the open pass alone: the quad and the text that follow are still
    // counted for `texture`.
    EXPECT_FALSE(null.BeginTarget(other, Color::Clear()));
    null.DrawQuad(quad, nullptr, nullptr);
    null.DrawText({"abc"});
    null.EndTarget();
    null.DrawQuad(quad, &texture, nullptr);
    null.EndFrame();
    EXPECT_EQ(null.counts().targetPasses, 1);
    // The quad and the text inside the pass make two. Text drawn in a pass counts as a target draw
    // and not under `texts`, which stays at 0 below.
    EXPECT_EQ(null.counts().targetDrawCalls, 2);
    EXPECT_EQ(null.counts().drawCalls, 1);
    EXPECT_EQ(null.counts().texts, 0);

    null.BeginFrame({10, 10}, Color::Black());
    ASSERT_TRUE(null.BeginTarget(texture, Color::Clear()));
    null.EndFrame();  // a pass left open ends with the frame
    // Counts start afresh with each frame, so the single quad gives 1 and not a running total. Had
    // the pass survived EndFrame, that quad would have been counted as a target draw.
    null.BeginFrame({10, 10}, Color::Black());
    null.DrawQuad(quad, nullptr, nullptr);
    null.EndFrame();
    EXPECT_EQ(null.counts().drawCalls, 1);
    EXPECT_EQ(null.counts().targetDrawCalls, 0);
}

// Records the calls of a frame in order, with the pass each draw landed in.
class PassRecorder : public Renderer {
public:
    struct Draw {
        // Null stands for the screen.
        const RenderTexture* into = nullptr;
        glm::vec2 centre{0.0f};
        const Texture* texture = nullptr;
    };
    // Clearing happens here and not in EndFrame, so a test can read the lists after a frame until
    // the next one begins.
    void BeginFrame(glm::ivec2, const Color&) override {
        draws.clear();
        passes.clear();
        clears.clear();
    }
    bool BeginTarget(const RenderTexture& target, const Color& clear) override {
        // Refusing a texture that is not created follows the contract of the real renderers, so a
        // frame walk that forgot to create its target would record no pass.
        if (!target.IsCreated()) return false;
        into = &target;
        passes.push_back(&target);
        clears.push_back(clear);
        passSize = target.size();
        return true;
    }
    void EndTarget() override { into = nullptr; }
    void DrawTriangles(std::span<const RenderVertex> v, std::span<const uint32_t>, const Texture* texture,
                       const Rect*) override {
        glm::vec2 sum(0.0f);
        for (const RenderVertex& x : v) sum += x.position;
        // The mean of the corners is the centre of a quad, which lets a test check placement with
        // one point. It divides by the vertex count, so an empty mesh would give no usable centre.
        draws.push_back({into, sum / static_cast<float>(v.size()), texture});
    }
    void DrawText(const TextDraw&) override {}
    // Every frame drawn through the recorder checks this, so the tests need not look for
    // unbalanced passes themselves.
    void EndFrame() override { EXPECT_EQ(into, nullptr) << "a pass was left open"; }

    const RenderTexture* into = nullptr;
    std::vector<const RenderTexture*> passes;
    // Runs parallel to `passes`: entry i is the colour that pass i was cleared with.
    std::vector<Color> clears;
    std::vector<Draw> draws;
    glm::ivec2 passSize{0};
};

class RenderTextureFrameTest : public testui::UiScene {
protected:
    SceneObject* Thing(const std::string& name, glm::vec3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<Marker>();
        return o;
    }
    // The size is half the height of the view, so 5 shows ten units from bottom to top. Until a
    // test gives the camera a target texture, it draws onto the screen.
    Camera* OrthoCamera(const std::string& name, float size) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition({0, 0, -10});
        Camera* camera = o->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        return camera;
    }
    // Returns a reference to the renderer's own counts, not a copy. A result kept from one call
    // shows the new numbers after the next, which some tests below use.
    const NullRenderer::Counts& DrawHeadless() {
        frame.DrawFrame();
        return null.counts();
    }

    // Must stay above `frame`, which is built with a reference to it.
    NullRenderer null;
    FrameRenderer frame{null};
};

TEST_F(RenderTextureFrameTest, ACameraWithATargetDrawsIntoItAndNotOntoTheScreen) {
    Thing("Girl", {0, 0, 0});
    auto texture = std::make_shared<RenderTexture>(256, 256, 16);
    OrthoCamera("ModelCamera", 5.0f)->SetTargetTexture(texture);
    const NullRenderer::Counts& counts = DrawHeadless();
    EXPECT_TRUE(texture->IsCreated());  // drawing creates it
    EXPECT_EQ(counts.targetPasses, 1);
    EXPECT_EQ(counts.targetDrawCalls, 1);
    EXPECT_EQ(counts.drawCalls, 0);

    OrthoCamera("School", 5.0f);
    // `counts` still refers to the live numbers, so it now describes this second frame alone: one
    // pass again, not two.
    DrawHeadless();
    EXPECT_EQ(counts.targetPasses, 1);
    EXPECT_EQ(counts.targetDrawCalls, 1);
    EXPECT_EQ(counts.drawCalls, 1);  // only the screen camera's view
}

TEST_F(RenderTextureFrameTest, PassesComeFirstInTexturePixelsWithTheTextureAspectAndTheCameraBackground) {
    PassRecorder recorder;
    // A second frame renderer over the same scene, so that the calls reach the recorder and not
    // the fixture's null renderer.
    FrameRenderer recorded(recorder);
    Thing("Girl", {1.0f, 0.5f, 0.0f});
    OrthoCamera("School", 5.0f)->SetDepth(-5.0f);  // drawn before the texture camera by depth alone
    auto texture = std::make_shared<RenderTexture>(200, 100, 16);
    Camera* camera = OrthoCamera("ModelCamera", 2.0f);
    camera->SetTargetTexture(texture);
    camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 0.0f});
    recorded.DrawFrame();

    ASSERT_EQ(recorder.passes.size(), 1u);
    EXPECT_EQ(recorder.passes[0], texture.get());
    EXPECT_EQ(recorder.clears[0], (Color{0.1f, 0.2f, 0.3f, 0.0f}));
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[0].into, texture.get());
    EXPECT_EQ(recorder.draws[1].into, nullptr);
    // Aspect 2 from the texture: 4 units each side of the centre across 200 pixels, 2 across 100.
    EXPECT_NEAR(recorder.draws[0].centre.x, 100.0f + 1.0f / 4.0f * 100.0f, 0.01f);
    // The marker at (1, 0.5) therefore lands at (125, 62.5) in texture pixels, measured from the
    // lower-left corner.
    EXPECT_NEAR(recorder.draws[0].centre.y, 50.0f + 0.5f / 2.0f * 50.0f, 0.01f);

    camera->SetAspect(1.0f);  // an aspect set on the camera wins over the texture's
    recorded.DrawFrame();
    ASSERT_FALSE(recorder.draws.empty());
    // With aspect 1 the view reaches 2 units each side across the same 200 pixels, so the marker
    // moves from x = 125 to x = 150.
    EXPECT_NEAR(recorder.draws[0].centre.x, 100.0f + 1.0f / 2.0f * 100.0f, 0.01f);
}

TEST_F(RenderTextureFrameTest, ARawImageShowingTheTextureHandsItToTheRendererRatherThanAPlaceholder) {
    PassRecorder recorder;
    FrameRenderer recorded(recorder);
    auto texture = std::make_shared<RenderTexture>(64, 64, 16);
    SceneObject* shown = Box("Shown", nullptr, {0, 0}, {100, 100}, false);
    shown->AddComponent<RawImage>()->SetTexture(texture);
    recorded.DrawFrame();
    // The scene has no camera and no marker, so the one draw can come from the image alone.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].texture, texture.get());
}

TEST_F(RenderTextureFrameTest, CamerasThatCannotDrawIntoTheirTargetDrawNothing) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get what they change as
        // arguments. The texture comes as a reference to the test's own pointer, letting a case
        // swap it so that the later check looks at the replacement.
        void (*spoil)(Camera&, std::shared_ptr<RenderTexture>&);
    };
    const Case cases[] = {
        {"disabled", [](Camera& c, std::shared_ptr<RenderTexture>&) { c.SetEnabled(false); }},
        {"on an inactive object", [](Camera& c, std::shared_ptr<RenderTexture>&) { c.sceneObject()->SetActive(false); }},
        {"perspective", [](Camera& c, std::shared_ptr<RenderTexture>&) { c.SetOrthographic(false); }},
        {"aimed at a plain picture",
         [](Camera& c, std::shared_ptr<RenderTexture>&) { c.SetTargetTexture(std::make_shared<Texture>("Textures/A", 8, 8)); }},
        {"texture of an unsupported depth",
         [](Camera& c, std::shared_ptr<RenderTexture>& t) {
             // Depth 7 makes Create refuse, so the camera ends up with a target that cannot be
             // made ready.
             t = std::make_shared<RenderTexture>(8, 8, 7);
             c.SetTargetTexture(t);
         }},
    };
    Thing("Girl", {0, 0, 0});
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        auto texture = std::make_shared<RenderTexture>(32, 32, 16);
        Camera* camera = OrthoCamera("ModelCamera", 5.0f);
        camera->SetTargetTexture(texture);
        c.spoil(*camera, texture);
        const NullRenderer::Counts& counts = DrawHeadless();
        EXPECT_EQ(counts.targetPasses, 0) << c.what;
        // The sum matters: a camera that cannot use its target must not fall back to drawing onto
        // the screen either.
        EXPECT_EQ(counts.targetDrawCalls + counts.drawCalls, 0) << c.what;
        EXPECT_FALSE(texture->IsCreated()) << c.what;
        // Removed at once rather than at the end of a step, so each case is drawn with its own
        // camera and no leftovers.
        Object::DestroyImmediate(camera->sceneObject());
    }
}

TEST_F(RenderTextureFrameTest, ADestroyedCameraStopsDrawingIntoItsTexture) {
    Thing("Girl", {0, 0, 0});
    auto texture = std::make_shared<RenderTexture>(64, 64, 16);
    Camera* camera = OrthoCamera("ModelCamera", 5.0f);
    camera->SetTargetTexture(texture);
    EXPECT_EQ(DrawHeadless().targetPasses, 1);
    Object::Destroy(camera->sceneObject());
    Step();  // the destroy is flushed before the frame is drawn
    EXPECT_EQ(DrawHeadless().targetPasses, 0);
    // One owner is left, the test itself, so neither the camera nor the frame renderer still holds
    // the texture.
    EXPECT_EQ(texture.use_count(), 1);  // the camera's share went with it
}

TEST_F(RenderTextureFrameTest, AReleasedTextureIsCreatedAgainByTheNextDraw) {
    Thing("Girl", {0, 0, 0});
    auto texture = std::make_shared<RenderTexture>(64, 64, 16);
    OrthoCamera("ModelCamera", 5.0f)->SetTargetTexture(texture);
    DrawHeadless();
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    // The camera still points at the texture after the release, so the walk creates it again and
    // draws the marker in the same frame, with no frame lost.
    EXPECT_EQ(DrawHeadless().targetDrawCalls, 1);
    EXPECT_TRUE(texture->IsCreated());
}

// ---- the software renderer ----

constexpr Color kRed{1, 0, 0, 1};
// Used as the frame's clear colour below, so a pixel that is still blue had nothing visible drawn
// over it.
constexpr Color kBlue{0, 0, 1, 1};

// The tolerance of 0.02 is about five steps of a byte, enough for rounding in blending and
// sampling. Alpha is not compared.
void ExpectColor(const Color& got, const Color& want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

// The corners take the whole texture with v = 0 at the bottom, so a picture stored upside down
// would show its lower half at the top.
std::array<RenderVertex, 4> Square(glm::vec2 lo, glm::vec2 hi, Color c) {
    return {RenderVertex{{lo.x, lo.y}, c, {0, 0}}, RenderVertex{{lo.x, hi.y}, c, {0, 1}},
            RenderVertex{{hi.x, hi.y}, c, {1, 1}}, RenderVertex{{hi.x, lo.y}, c, {1, 0}}};
}

std::unique_ptr<SoftRenderer> MakeSoft(glm::ivec2 size) {
    std::string why;
    auto renderer = SoftRenderer::Create(size, why);
    // ASSERT cannot be used in a function that returns a value, so a failure is only recorded here
    // and callers must check the pointer before using it.
    EXPECT_TRUE(renderer) << why;
    return renderer;
}

TEST(RenderTextureSoftTest, APassDrawsIntoTheTextureTheRightWayUpAndKeepsTheFrame) {
    auto soft = MakeSoft({40, 30});
    ASSERT_TRUE(soft);
    RenderTexture texture(8, 8, 16);
    ASSERT_TRUE(texture.Create());
    soft->BeginFrame({40, 30}, kBlue);
    soft->DrawQuad(Square({30, 0}, {40, 30}, kRed), nullptr, nullptr);  // a strip on the right, before the pass
    // Cleared to transparent, so the parts of the texture left undrawn let the blue frame show
    // through later.
    ASSERT_TRUE(soft->BeginTarget(texture, Color::Clear()));
    EXPECT_FALSE(soft->BeginTarget(texture, Color::Clear()));  // passes do not nest
    soft->DrawQuad(Square({0, 0}, {4, 4}, kRed), nullptr, nullptr);  // the lower-left quarter of the texture
    // A pass cannot read the picture it is writing. If this draw went through, it could disturb
    // the red quarter and the clear remainder checked at the end.
    soft->DrawQuad(Square({0, 0}, {40, 30}, Color::White()), &texture, nullptr);  // itself: not drawn
    soft->EndTarget();
    // The 8 texels spread over 20 pixels, 2.5 each, so the red quarter of 4 x 4 texels covers
    // pixels 0 to 10 both ways. That is why (2, 2) is red while (2, 17) and (17, 2) are not.
    soft->DrawQuad(Square({0, 0}, {20, 20}, Color::White()), &texture, nullptr);
    soft->EndFrame();
    ExpectColor(soft->PixelAt(2, 2), kRed, "the texture's lower-left quarter");
    ExpectColor(soft->PixelAt(2, 17), kBlue, "its upper-left quarter: transparent over the frame");
    ExpectColor(soft->PixelAt(17, 2), kBlue, "its lower-right quarter");
    ExpectColor(soft->PixelAt(35, 15), kRed, "the frame's strip drawn before the pass");
}

TEST(RenderTextureSoftTest, TexturesNotCreatedOrNeverDrawnShowNothing) {
    auto soft = MakeSoft({20, 20});
    ASSERT_TRUE(soft);
    RenderTexture texture(8, 8, 16);
    soft->BeginFrame({20, 20}, kBlue);
    // The refusal leaves no pass open, so the quad after it goes to the frame. It names a texture
    // without a picture and must leave the blue as it is.
    EXPECT_FALSE(soft->BeginTarget(texture, kRed));
    soft->DrawQuad(Square({0, 0}, {20, 20}, Color::White()), &texture, nullptr);
    soft->EndFrame();
    ExpectColor(soft->PixelAt(10, 10), kBlue, "nothing drawn over the frame");
}

// Either may go first; under the sanitizers this shows no picture is leaked or used after it went.
TEST(RenderTextureSoftTest, ARemadeSurfaceDropsThePicturesAndTextureAndRendererMayEndInEitherOrder) {
    for (bool rendererFirst : {false, true}) {
        auto soft = MakeSoft({20, 20});
        ASSERT_TRUE(soft);
        auto texture = std::make_unique<RenderTexture>(8, 8, 16);
        ASSERT_TRUE(texture->Create());
        soft->BeginFrame({20, 20}, kBlue);
        // The pass holds no draws: its clear alone fills the picture with red, so a stale picture
        // would be easy to spot below.
        ASSERT_TRUE(soft->BeginTarget(*texture, kRed));
        soft->EndTarget();
        soft->EndFrame();
        soft->BeginFrame({10, 10}, kBlue);  // another size: a new frame picture
        soft->DrawQuad(Square({0, 0}, {10, 10}, Color::White()), texture.get(), nullptr);
        soft->EndFrame();
        // The texture itself is still created, yet it shows nothing until a new pass fills it,
        // because its picture belonged to the surface that was replaced.
        ExpectColor(soft->PixelAt(5, 5), kBlue, "the old picture went with the old surface");
        ASSERT_TRUE(soft->BeginTarget(*texture, kRed)) << "drawn into again on the new surface";
        soft->EndTarget();
        // With the renderer gone first, destroying the texture must not call back into it. In the
        // other order the texture goes while the renderer still keeps a picture, which has to be
        // dropped then. The last reset does nothing if the renderer has already gone.
        if (rendererFirst) soft.reset();
        texture.reset();
        soft.reset();
    }
}

class RenderTextureSoftFrameTest : public testui::UiScene {
protected:
    void SetUp() override {
        // Kept equal to the renderer's surface, so that the layout of the interface and the pixel
        // positions read back agree.
        Screen::SetSize(60, 100);
        soft = MakeSoft({60, 100});
        ASSERT_TRUE(soft);
        frame = std::make_unique<FrameRenderer>(*soft);
        frame->SetClearColor(kBlue);
        SceneObject* girl = SceneObject::Create("Girl");
        girl->AddComponent<Marker>();
        SceneObject* camObj = SceneObject::Create("ModelCamera");
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);  // the stand-in quad fills the middle half of the texture
        texture = std::make_shared<RenderTexture>(64, 64, 16);
        camera->SetTargetTexture(texture);
        // With its anchors in opposite corners and no size of its own, the image stretches over
        // the whole screen, so the square texture is shown at 60 x 100.
        SceneObject* shown = Box("Shown", nullptr, {0, 0}, {0, 0}, false);
        shown->rectTransform()->SetAnchorMin({0, 0});
        shown->rectTransform()->SetAnchorMax({1, 1});
        raw = shown->AddComponent<RawImage>();
        raw->SetTexture(texture);
    }
    Color Centre() const { return soft->PixelAt(30, 50); }
    Color Corner() const { return soft->PixelAt(2, 2); }

    // Declared before `frame`, which refers to it, so that the frame renderer is destroyed first.
    std::unique_ptr<SoftRenderer> soft;
    std::unique_ptr<FrameRenderer> frame;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    RawImage* raw = nullptr;
};

TEST_F(RenderTextureSoftFrameTest, ARawImageShowingTheTexturePutsTheCameraPictureOnTheScreen) {
    // What the camera shows when it draws straight onto the screen, as the reference picture.
    camera->SetTargetTexture(nullptr);
    // The screen's own aspect is 0.6. Forcing 1 gives the view that the square texture will have,
    // so both routes show the same picture.
    camera->SetAspect(1.0f);
    // The image covers the whole screen and would otherwise take part in the reference picture.
    raw->SetEnabled(false);
    frame->DrawFrame();
    const Color seen = Centre();
    // Fatal, because if the middle looked like the background, the comparison below would pass
    // without showing anything.
    ASSERT_NE(seen, Corner()) << "the camera draws something in the middle";

    camera->SetTargetTexture(texture);
    // Drops the forced value so that the aspect comes from the target texture again.
    camera->ResetAspect();
    raw->SetEnabled(true);
    frame->DrawFrame();
    ExpectColor(Centre(), seen, "the camera's picture through the texture");
    ExpectColor(Corner(), kBlue, "the texture's transparent background over the frame");
}

TEST_F(RenderTextureSoftFrameTest, AReleasedTextureShowsNothingUntilACameraDrawsIntoItAgain) {
    frame->DrawFrame();
    const Color seen = Centre();
    ASSERT_NE(seen, kBlue);
    // No camera refreshes the texture from here on, so what the image shows is the picture kept
    // from the previous frame.
    camera->SetEnabled(false);
    frame->DrawFrame();
    ExpectColor(Centre(), seen, "the last picture stays while it is kept");
    texture->Release();
    frame->DrawFrame();
    ExpectColor(Centre(), kBlue, "released: its picture is gone");
    camera->SetEnabled(true);
    frame->DrawFrame();
    ExpectColor(Centre(), seen, "drawn again into a fresh picture");
    EXPECT_TRUE(texture->IsCreated());
    texture->DiscardContents();
    // Switched off before the next frame is drawn, or the camera would fill the discarded texture
    // again and hide that its picture had gone.
    camera->SetEnabled(false);
    frame->DrawFrame();
    ExpectColor(Centre(), kBlue, "discarded: nothing kept");
}

}  // namespace
