// Skeletal figures in the frame walk: each slot's picture drawn as a quad in draw order at the place its
// bone's pose gives, the scene figure upright at its object's projected place and scaled by it, the
// interface figure in its local units, mirrored by flip, moved by the playing animation, textured from
// its sprite's rect when the atlas has pixels; slots whose picture cannot be found draw nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/SkeletonSprites.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SkeletonDraw.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class QuadRecorder : public Renderer {
public:
    struct Call {
        std::vector<RenderVertex> vertices;
        const Texture* texture = nullptr;
    };
    void BeginFrame(glm::ivec2, const Color&) override { calls.clear(); }
    void DrawTriangles(std::span<const RenderVertex> v, std::span<const uint32_t>, const Texture* texture,
                       const Rect*) override {
        calls.push_back({{v.begin(), v.end()}, texture});
    }
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}
    glm::vec2 Centre(size_t i) const { return (calls[i].vertices[0].position + calls[i].vertices[2].position) * 0.5f; }
    std::vector<Call> calls;
};

// Body and head on one bone, an arm on a child bone that "wave" turns; "ghost" names a missing picture.
constexpr const char* kFigure = R"({"name": "waver",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [0.5, 1], "rotation": -90}],
  "slots": [{"name": "head", "bone": "root", "sprite": "Parts$head", "offset": [0, 1.5], "order": 2},
            {"name": "ghost", "bone": "root", "sprite": "Parts$ghost", "order": 1},
            {"name": "body", "bone": "root", "sprite": "Parts$body", "offset": [0, 0.5], "order": 0},
            {"name": "arm", "bone": "arm", "sprite": "Parts$arm", "offset": [0.5, 0], "order": 3,
             "color": "#FF000080"}],
  "animations": [{"name": "wave", "duration": 1, "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 180]]}]}]})";

class SkeletonDrawTest : public ::testing::Test {
protected:
    SkeletonDrawTest() {
        RegisterEngineComponents();
        Screen::Reset();
        SceneObject* camObj = SceneObject::Create("Camera");
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camObj->transform().SetPosition({0, 0, -10});
        // 100 x 100 pixels each (one figure unit), pivot in the middle.
        sheet = std::make_shared<Texture>("Atlas/Parts", 400, 100);
        for (const char* name : {"head", "body", "arm"})
            sprites[name] = std::make_shared<Sprite>(std::string("Atlas/Parts/") + name, sheet,
                                                     Rect{static_cast<float>(sprites.size()) * 100, 0, 100, 100});
        SkeletonSprites::SetResolver([this](std::string_view atlas, std::string_view name) -> std::shared_ptr<Sprite> {
            auto it = sprites.find(std::string(name));
            return atlas == "Parts" && it != sprites.end() ? it->second : nullptr;
        });
        data = SkeletonData::FromText(kFigure, "Skelvane/waver", "Skelvane/waver.ske.json");
    }
    ~SkeletonDrawTest() override {
        SkeletonSprites::SetResolver({});
        Screen::Reset();
    }
    SkeletonFigure* SceneFigure(glm::vec3 at, float scale) {
        SceneObject* obj = SceneObject::Create("Figure");
        obj->transform().SetPosition(at);
        obj->transform().SetLocalScale(glm::vec3(scale));
        auto* figure = obj->AddComponent<SkeletonFigure>();
        figure->SetData(data);
        return figure;
    }
    glm::vec2 Screen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
    float PixelsPerUnit() const { return static_cast<float>(camera->pixelSize().y) / 10.0f; }

    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> sheet;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<SkeletonData> data;
    QuadRecorder recorder;
    FrameRenderer frame{recorder};
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
}

}  // namespace

TEST_F(SkeletonDrawTest, ASceneFigureDrawsItsSlotsInOrderUprightAtItsPlaceScaledByItsObject) {
    ASSERT_TRUE(data);
    SceneFigure({1, -1, 0}, 2.0f);
    testsupport::LogCapture logs;
    frame.DrawFrame();
    ASSERT_EQ(recorder.calls.size(), 3u);  // the ghost's picture is missing: one warning
    ASSERT_EQ(logs.warnings.size(), 1u);
    EXPECT_NE(logs.warnings[0].find("Parts$ghost"), std::string::npos);
    frame.DrawFrame();
    EXPECT_EQ(logs.warnings.size(), 1u);
    const glm::vec2 origin = Screen({1, -1, 0});
    const float unit = 2.0f * PixelsPerUnit();
    ExpectNear(recorder.Centre(0), origin + glm::vec2(0, 0.5f) * unit, "body first");
    ExpectNear(recorder.Centre(1), origin + glm::vec2(0, 1.5f) * unit, "head above it");
    ExpectNear(recorder.Centre(2), origin + glm::vec2(0.5f, 0.5f) * unit, "arm hanging from the shoulder");
    const auto& body = recorder.calls[0].vertices;
    EXPECT_NEAR(body[2].position.x - body[0].position.x, unit, 0.05f);  // 100 pixels: one figure unit
    // An atlas without pixels: placeholders in the sprite's colour, the slot's alpha kept out.
    EXPECT_EQ(body[0].color, FrameRenderer::PlaceholderColor("body"));
    EXPECT_EQ(recorder.calls[0].texture, nullptr);
}

TEST_F(SkeletonDrawTest, PlayingMovesTheKeyedBonesPicturesAndFlipMirrorsThem) {
    SkeletonFigure* figure = SceneFigure({0, 0, 0}, 1.0f);
    ASSERT_TRUE(figure->animation().Play("wave", 0));
    figure->animation().Advance(0.5f);  // the arm turned 90 degrees: straight out to the right
    frame.DrawFrame();
    ASSERT_EQ(recorder.calls.size(), 3u);
    const glm::vec2 origin = Screen({0, 0, 0});
    const float unit = PixelsPerUnit();
    ExpectNear(recorder.Centre(2), origin + glm::vec2(1.0f, 1.0f) * unit, "arm raised");
    figure->SetFlipX(true);
    frame.DrawFrame();
    ExpectNear(recorder.Centre(2), origin + glm::vec2(-1.0f, 1.0f) * unit, "arm mirrored");
    ExpectNear(recorder.Centre(1), origin + glm::vec2(0.0f, 1.5f) * unit, "head on the axis stays");
}

TEST_F(SkeletonDrawTest, AnInterfaceFigureDrawsInItsLocalUnitsWithThePaintedSpritesRect) {
    auto painted = std::make_shared<Texture>("Atlas/Parts", 400, 100, std::vector<uint8_t>(400 * 100 * 4, 255));
    sprites["arm"] = std::make_shared<Sprite>("Atlas/Parts/arm", painted, Rect{200, 0, 100, 100});
    SceneObject* obj = SceneObject::Create("UIFigure", nullptr, true);
    auto* figure = obj->AddComponent<UISkeletonFigure>();
    figure->SetData(data);
    SkeletonDraw draw(recorder);
    const glm::mat4 toWorld = glm::scale(glm::translate(glm::mat4(1.0f), {300, 200, 0}), glm::vec3(50.0f));
    draw.DrawInterface(*figure, toWorld, nullptr, 0.5f, nullptr);
    ASSERT_EQ(recorder.calls.size(), 3u);
    ExpectNear(recorder.Centre(2), {325, 225}, "arm 0.5 units right, 0.5 up at 50 pixels a unit");
    EXPECT_EQ(recorder.calls[2].texture, painted.get());
    EXPECT_EQ(recorder.calls[2].vertices[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(recorder.calls[2].vertices[2].uv, glm::vec2(0.75f, 1.0f));
    EXPECT_NEAR(recorder.calls[2].vertices[0].color.r, 1.0f, 1e-4f);  // the slot's tint
    EXPECT_NEAR(recorder.calls[2].vertices[0].color.a, 0.25f, 0.01f);  // its alpha times the groups'
}
