// The model viewer: each viewer's camera draws its own model into its own texture, on the exhibition
// layer that the school's and the interface's cameras leave out; models are pooled by path; freeing
// gives everything back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/RawImage.h"
#include "screens/exam/ModelView.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

constexpr const char* kGirl = "Map/chara/littlegirl";

// Keeps the textured draws, each with the render texture it went into (null for the screen) and the
// middle of its vertices in that picture's pixels.
class TargetRecorder : public engine::Renderer {
public:
    struct Draw {
        const engine::Texture* texture;
        const engine::RenderTexture* target;
        glm::vec2 at;
    };
    void BeginFrame(glm::ivec2 size, const engine::Color&) override {
        draws.clear();
        screen = size;
    }
    void DrawTriangles(std::span<const engine::RenderVertex> vertices, std::span<const uint32_t>,
                       const engine::Texture* texture, const engine::Rect*) override {
        if (texture == nullptr || vertices.empty()) return;
        glm::vec2 sum(0.0f);
        for (const engine::RenderVertex& v : vertices) sum += v.position;
        draws.push_back({texture, current, sum / static_cast<float>(vertices.size())});
    }
    void DrawText(const engine::TextDraw&) override {}
    void EndFrame() override {}
    bool BeginTarget(const engine::RenderTexture& target, const engine::Color&) override {
        current = &target;
        return true;
    }
    void EndTarget() override { current = nullptr; }

    // The draws with `texture` inside the picture of `target` (the screen for null).
    int Count(const engine::Texture* texture, const engine::RenderTexture* target) const {
        const glm::vec2 size = target ? glm::vec2(target->width(), target->height()) : glm::vec2(screen);
        int n = 0;
        for (const Draw& d : draws) {
            const bool inside = d.at.x >= 0.0f && d.at.y >= 0.0f && d.at.x <= size.x && d.at.y <= size.y;
            n += d.texture == texture && d.target == target && inside ? 1 : 0;
        }
        return n;
    }
    std::vector<Draw> draws;
    glm::ivec2 screen{0};
    const engine::RenderTexture* current = nullptr;
};

// The picture a part of a model draws with (its sprite's texture).
const engine::Texture* PartTexture(engine::SceneObject* model, const std::string& part) {
    engine::SceneObject* child = model ? model->FindChild(part) : nullptr;
    const auto* renderer = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer && renderer->sprite() ? renderer->sprite()->texture().get() : nullptr;
}

class ModelViewTest : public MiniGameFixture {
protected:
    engine::RawImage* Figure(const std::string& name) {
        engine::SceneObject* obj = engine::SceneObject::Create(name, nullptr, true);
        return obj->AddComponent<engine::RawImage>();
    }
};

TEST_F(ModelViewTest, TwoViewersEachDrawOnlyTheirOwnModelIntoTheirOwnTexture) {
    BootScripted();
    ModelView first(Figure("A"), true, ModelView::ViewMode::RenderBufferMode, 256, 256);
    ModelView second(Figure("B"), true, ModelView::ViewMode::RenderBufferMode, 128, 128);
    first.SetModel(kGirl, 5.0f, 2.0f, 5.0f, 0.0f);
    second.SetModel(kGirl, 5.0f, 2.0f, 5.0f, 0.0f);
    EXPECT_EQ(second.InstanceId(), first.InstanceId() + 1);
    EXPECT_FLOAT_EQ(second.ViewCamera()->sceneObject()->transform().position().x -
                        first.ViewCamera()->sceneObject()->transform().position().x,
                    ModelView::kSpacing);
    const glm::vec3 placed = first.Model()->transform().localPosition();
    EXPECT_FLOAT_EQ(placed.y, -1.0f);
    EXPECT_FLOAT_EQ(placed.z, 5.0f);
    TargetRecorder recorder;
    engine::FrameRenderer frame(recorder);
    frame.DrawFrame();
    // Both parts of the figure (body and head) draw from one atlas picture, once per viewer.
    const engine::Texture* picture = PartTexture(first.Model(), "body");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PartTexture(second.Model(), "littlegirl"), picture);
    EXPECT_EQ(recorder.Count(picture, first.RenderTarget().get()), 2);
    EXPECT_EQ(recorder.Count(picture, second.RenderTarget().get()), 2);
    EXPECT_EQ(recorder.Count(picture, nullptr), 0) << "no camera of the screen shows the models";
    first.Free();
    second.Free();
}

TEST_F(ModelViewTest, TheSamePathKeepsItsInstanceAndAnotherGivesTheOldOneBack) {
    BootScripted();
    ModelView viewer(Figure("A"), true, ModelView::ViewMode::RenderBufferMode, 64, 64);
    viewer.SetModel(kGirl, 5.0f, 2.0f, 5.0f, 0.0f);
    engine::SceneObject* girl = viewer.Model();
    ASSERT_NE(girl, nullptr);
    viewer.SetModel(kGirl, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(viewer.Model(), girl);
    viewer.SetModel("ViewItem/FingerItem", 1.0f, 4.0f, 3.0f, 90.0f);
    EXPECT_NE(viewer.Model(), girl);
    EXPECT_FALSE(girl->activeSelf()) << "the girl went back to her pool";
    const glm::vec3 placed = viewer.Model()->transform().localPosition();
    EXPECT_FLOAT_EQ(placed.y, -2.0f);
    EXPECT_FLOAT_EQ(placed.z, 3.0f);
    EXPECT_EQ(viewer.Model()->layer(), engine::Layers::NameToLayer(ModelView::kLayerName));
    viewer.Free();
    EXPECT_EQ(viewer.Model(), nullptr);
    EXPECT_EQ(viewer.RenderTarget(), nullptr);
    Step(1);
    EXPECT_EQ(viewer.ViewCamera(), nullptr);
}

}  // namespace
