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
#include "engine/ui/RawImage.h"
#include "screens/exam/ModelView.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

constexpr const char* kGirl = "Map/chara/littlegirl";

// Keeps the placeholder labels drawn, each with the render texture it went into (null for the screen)
// and its place in that picture's pixels.
class TargetRecorder : public engine::Renderer {
public:
    struct Label {
        std::string text;
        const engine::RenderTexture* target;
        glm::vec2 at;
    };
    void BeginFrame(glm::ivec2 size, const engine::Color&) override {
        labels.clear();
        screen = size;
    }
    void DrawTriangles(std::span<const engine::RenderVertex>, std::span<const uint32_t>, const engine::Texture*,
                       const engine::Rect*) override {}
    void DrawText(const engine::TextDraw& t) override { labels.push_back({std::string(t.utf8), current, t.baselineLeft}); }
    void EndFrame() override {}
    bool BeginTarget(const engine::RenderTexture& target, const engine::Color&) override {
        current = &target;
        return true;
    }
    void EndTarget() override { current = nullptr; }

    // The labels of that text drawn inside the picture of `target` (the screen for null).
    int Count(const std::string& text, const engine::RenderTexture* target) const {
        const glm::vec2 size = target ? glm::vec2(target->width(), target->height()) : glm::vec2(screen);
        int n = 0;
        for (const Label& l : labels) {
            const bool inside = l.at.x >= 0.0f && l.at.y >= 0.0f && l.at.x <= size.x && l.at.y <= size.y;
            n += l.text == text && l.target == target && inside ? 1 : 0;
        }
        return n;
    }
    std::vector<Label> labels;
    glm::ivec2 screen{0};
    const engine::RenderTexture* current = nullptr;
};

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
    for (const char* part : {"girl_body", "girl_head"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(recorder.Count(part, first.RenderTarget().get()), 1);
        EXPECT_EQ(recorder.Count(part, second.RenderTarget().get()), 1);
        EXPECT_EQ(recorder.Count(part, nullptr), 0) << "no camera of the screen shows the models";
    }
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
