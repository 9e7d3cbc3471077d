// Polygon images: touches inside the rectangle but outside the polygon miss, inside it they hit (an
// overlay canvas and one seen through a camera), the hit zone reset to the rectangle's corners, no hit
// without a collider, and nothing drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTestScene.h"
#include "framework/ui/PolygonImage.h"

using engine::SceneObject;

namespace {

class PolygonImageTest : public engine::testui::UiScene {
protected:
    // A 200 x 200 polygon image at the canvas centre with a triangle over its lower-left half.
    PolygonImage* Make(SceneObject* parent = nullptr) {
        SceneObject* obj = Box("Zone", parent, {0, 0}, {200, 200}, false);
        auto* image = obj->AddComponent<PolygonImage>();
        obj->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-100, -100}, {100, -100}, {-100, 100}});
        return image;
    }
    bool Hits(glm::vec2 screen) {
        engine::Canvas::UpdateCanvases();
        engine::GraphicRaycaster::RaycastAll(screen, results_);
        for (const auto& r : results_) {
            if (dynamic_cast<const PolygonImage*>(r.graphic.Get())) return true;
        }
        return false;
    }
    std::vector<engine::RaycastResult> results_;
};

TEST_F(PolygonImageTest, ATouchInsideTheRectangleButOutsideThePolygonMisses) {
    PolygonImage* image = Make();
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_TRUE(Hits(ScreenAt({-50, -50})));
    EXPECT_FALSE(Hits(ScreenAt({50, 50})));     // in the rectangle, beyond the diagonal
    EXPECT_FALSE(Hits(ScreenAt({-150, -50})));  // outside the rectangle
}

TEST_F(PolygonImageTest, ResetRaycastZoneMakesTheWholeRectangleTheZone) {
    PolygonImage* image = Make();
    image->ResetRaycastZone();
    EXPECT_EQ(image->polygon()->points(),
              (std::vector<glm::vec2>{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}));
    EXPECT_TRUE(Hits(ScreenAt({50, 50})));
}

TEST_F(PolygonImageTest, WithoutAColliderNothingIsHitAndNothingIsDrawn) {
    SceneObject* obj = Box("Bare", nullptr, {0, 0}, {200, 200}, false);
    auto* image = obj->AddComponent<PolygonImage>();
    image->ResetRaycastZone();  // no collider: nothing to set
    EXPECT_FALSE(Hits(ScreenAt({0, 0})));
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
}

TEST_F(PolygonImageTest, ThroughACameraTheTouchIsTakenIntoTheWorld) {
    SceneObject* camObj = SceneObject::Create("UICamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(667.0f);
    camObj->transform().SetPosition({0, 0, -100});
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Make();
    EXPECT_TRUE(Hits(ScreenAt({-50, -50})));
    EXPECT_FALSE(Hits(ScreenAt({50, 50})));
}

}  // namespace
