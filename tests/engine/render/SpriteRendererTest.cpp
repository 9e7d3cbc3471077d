// Sprite renderers in the frame walk: the sprite's rectangle around its pivot at the object's place
// (scaled by the density and the transform), textured when the picture has pixels, else a placeholder
// of the sprite's name with its label; nothing without a sprite; and the pre-draw hook that runs once
// per camera for every drawn thing, before it is drawn, and not for things left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/IWillRenderObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"

namespace {

using namespace engine;

// Stands in for a real renderer and keeps the draw calls in their order, so a test can look at
// what the frame walk asked for without any pixels.
class QuadRecorder : public Renderer {
public:
    struct Call {
        std::vector<RenderVertex> vertices;
        const Texture* texture = nullptr;
        std::string text;
    };
    void BeginFrame(glm::ivec2, const Color&) override { calls.clear(); }
    void DrawTriangles(std::span<const RenderVertex> v, std::span<const uint32_t>, const Texture* texture,
                       const Rect*) override {
        // The vertices are copied because a span owns nothing and the caller's buffer may change
        // after the call.
        calls.push_back({{v.begin(), v.end()}, texture, {}});
    }
    // A text has no vertices and no texture, and it shares the list with the quads, so a label's
    // place after its quad can be checked.
    void DrawText(const TextDraw& t) override { calls.push_back({{}, nullptr, std::string(t.utf8)}); }
    void EndFrame() override {}
    std::vector<Call> calls;
};

// Swaps its renderer's sprite before each drawing and counts the calls.
class SpriteSwapper : public Component, public IWillRenderObject {
public:
    // The call is counted before next is looked at, so a swapper without a sprite still counts. It
    // needs a SpriteRenderer on the same object.
    void OnWillRenderObject() override {
        ++calls;
        if (next) GetComponent<SpriteRenderer>()->SetSprite(next);
    }
    int calls = 0;
    std::shared_ptr<Sprite> next;
};

class SpriteRendererTest : public ::testing::Test {
protected:
    // Screen holds static state, so it is reset before and after each test to keep one from
    // affecting the next. The camera shows ten units in height and looks from z = -10 at things
    // placed at z = 0.
    SpriteRendererTest() {
        RegisterEngineComponents();
        Screen::Reset();
        SceneObject* camObj = SceneObject::Create("Camera");
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camObj->transform().SetPosition({0, 0, -10});
    }
    ~SpriteRendererTest() override { Screen::Reset(); }

    // The texture gets a size but no pixels, which sends the drawing down the placeholder path.
    static std::shared_ptr<Sprite> Unpainted(const std::string& name, Rect rect, glm::vec2 pivot) {
        auto texture = std::make_shared<Texture>("Atlas/Sheet", 256, 256);
        return std::make_shared<Sprite>("Atlas/Sheet/" + name, texture, rect, pivot);
    }
    SpriteRenderer* Thing(const std::string& name, glm::vec3 at, std::shared_ptr<Sprite> sprite) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetPosition(at);
        auto* renderer = obj->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }
    // Shares its name with the engine's Screen class. Screen::Reset() still finds the class,
    // because the lookup of a name before :: ignores functions.
    glm::vec2 Screen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    Engine engine;
    Camera* camera = nullptr;
    // The recorder must be declared before the frame renderer, which is built with it and
    // destroyed first.
    QuadRecorder recorder;
    FrameRenderer frame{recorder};
};

void ExpectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(SpriteRendererTest, TheSpritesRectangleSitsAroundItsPivotAtTheObjectsPlaceAsANamedPlaceholder) {
    SpriteRenderer* r = Thing("Sign", {1, 2, 0}, Unpainted("sign", {0, 0, 100, 50}, {0, 0}));
    r->SetColor({1, 1, 1, 0.5f});
    r->sceneObject()->transform().SetLocalScale({2, 2, 1});
    frame.DrawFrame();
    ASSERT_EQ(recorder.calls.size(), 2u);
    const auto& quad = recorder.calls[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    ExpectNear(quad[0].position, Screen({1, 2, 0}));  // lower-left at the pivot
    // 100 x 50 pixels are 1 x 0.5 units, doubled to 2 x 1. From the pivot at (1, 2) that reaches
    // (3, 3).
    ExpectNear(quad[2].position, Screen({3, 3, 0}));  // 100 x 50 px at 100 px per unit, scaled twice
    EXPECT_EQ(recorder.calls[0].texture, nullptr);
    Color want = FrameRenderer::PlaceholderColor("sign");
    // The sprite's name chooses the colour, and the renderer's own colour supplies the alpha.
    want.a = 0.5f;
    EXPECT_EQ(quad[0].color, want);
    EXPECT_EQ(recorder.calls[1].text, "sign");
}

TEST_F(SpriteRendererTest, APaintedSpriteIsDrawnFromItsRectOfTheTextureAndNoSpriteDrawsNothing) {
    auto texture = std::make_shared<Texture>("Atlas/Painted", 4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    auto sprite = std::make_shared<Sprite>("Atlas/Painted/half", texture, Rect{2, 0, 2, 2});
    Thing("Painted", {0, 0, 0}, sprite);
    Thing("Empty", {0, 0, 0}, nullptr);
    frame.DrawFrame();
    // One call in all: the painted sprite gets no label, and the renderer without a sprite adds
    // neither quad nor label.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].texture, texture.get());
    // The rect starts at pixel 2 of 4, so u runs from 0.5 to 1. It takes the full height, so v
    // runs from 0 to 1.
    EXPECT_EQ(recorder.calls[0].vertices[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(recorder.calls[0].vertices[2].uv, glm::vec2(1.0f, 1.0f));
    ExpectNear((recorder.calls[0].vertices[0].position + recorder.calls[0].vertices[2].position) * 0.5f,
               Screen({0, 0, 0}));  // pivot in the middle by default
}

TEST_F(SpriteRendererTest, ThePreDrawHookRunsPerCameraBeforeTheDrawingAndOnlyForDrawnThings) {
    // The renderer starts without a sprite, so the hook has to run before the walk decides that
    // there is nothing to draw.
    SpriteRenderer* r = Thing("Swapped", {0, 0, 0}, nullptr);
    auto* swapper = r->sceneObject()->AddComponent<SpriteSwapper>();
    swapper->next = Unpainted("late", {0, 0, 10, 10}, {0.5f, 0.5f});
    SpriteRenderer* hidden = Thing("Hidden", {0, 0, 0}, nullptr);
    auto* hiddenSwapper = hidden->sceneObject()->AddComponent<SpriteSwapper>();
    hidden->sceneObject()->SetActive(false);
    frame.DrawFrame();
    EXPECT_EQ(swapper->calls, 1);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.back().text, "late");  // the sprite set by the hook is the one drawn
    SceneObject* second = SceneObject::Create("Second");
    second->AddComponent<Camera>()->SetOrthographic(true);
    frame.DrawFrame();
    // One call from the first frame plus one for each of the two cameras in the second makes
    // three.
    EXPECT_EQ(swapper->calls, 3);
    EXPECT_EQ(hiddenSwapper->calls, 0);
}

// The zero arrives through the template's fields and the negative value through the setter, so
// both ways in are covered.
TEST_F(SpriteRendererTest, ANonPositiveDensityFromATemplateDoesNotDivideByZero) {
    auto tmpl = Template::FromText(
        R"({"name": "Odd", "components": [{"type": "SpriteRenderer", "fields": {"pixelsPerUnit": 0,
            "sortingOrder": 3}}]})",
        "Memory/Odd", "Memory/Odd.json");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* obj = Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* r = obj->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    // Shows that the template's fields were applied to this component.
    EXPECT_EQ(r->sortingOrder(), 3);
    r->SetSprite(Unpainted("odd", {0, 0, 100, 100}, {0, 0}));
    // 100 pixels at the default 100 per unit make one unit. Used as it stands, -5 would put this
    // corner at -20.
    EXPECT_EQ(r->LocalCorners()[2], glm::vec2(1.0f, 1.0f));  // the default density stands in
    r->SetPixelsPerUnit(-5.0f);
    EXPECT_EQ(r->LocalCorners()[2], glm::vec2(1.0f, 1.0f));
}

}  // namespace
