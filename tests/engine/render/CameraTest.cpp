// Camera projections (orthographic and perspective), aspect and target textures, culling, the camera list.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/Texture.h"

namespace {

using engine::Camera;
using engine::SceneObject;

// A camera's mapping between world, viewport and screen points is checked, along with its pixel
// size, aspect, layer mask, place in the camera list and loading from a template. Tests make a
// camera at a given place, change its settings, and compare with values worked out by hand or with
// a round trip. The screen size is shared by all cameras, so the fixture sets it before and after
// each test. The tolerance is in pixels or world units, depending on what is compared.
constexpr float kEps = 1e-3f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

class CameraTest : public ::testing::Test {
protected:
    // The size is static and outlives a test, and one test changes it to 100 by 100. The expected
    // pixel values elsewhere rely on 750 by 1334.
    CameraTest() { Camera::SetScreenSize({750, 1334}); }
    ~CameraTest() override { Camera::SetScreenSize({750, 1334}); }

    Camera* MakeCamera(const char* name, glm::vec3 position) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetPosition(position);
        return obj->AddComponent<Camera>();
    }

    engine::Engine engine_;
};

TEST_F(CameraTest, OrthographicMapsItsViewOntoTheScreen) {
    Camera* cam = MakeCamera("Cam", {10.0f, 20.0f, -50.0f});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(667.0f);  // half the height: one world unit a pixel
    EXPECT_NEAR(cam->aspect(), 750.0f / 1334.0f, 1e-6f);

    // Screen z is the distance in front of the camera: 0 - (-50) = 50.
    ExpectNear(cam->WorldToScreenPoint({10.0f, 20.0f, 0.0f}), {375.0f, 667.0f, 50.0f});  // centre
    // The half width is 667 * 750 / 1334 = 375, so this point is the lower left corner, and pixel
    // (0,0) lies there.
    ExpectNear(cam->WorldToScreenPoint({10.0f - 375.0f, 20.0f - 667.0f, 5.0f}), {0.0f, 0.0f, 55.0f});
    // Depth counts from the camera itself, not from the near plane, so a point level with the
    // camera has depth 0.
    ExpectNear(cam->WorldToScreenPoint({10.0f + 375.0f, 20.0f + 667.0f, -50.0f}), {750.0f, 1334.0f, 0.0f});
    ExpectNear(cam->ScreenToWorldPoint({0.0f, 1334.0f, 50.0f}), {10.0f - 375.0f, 20.0f + 667.0f, 0.0f});

    const engine::Ray ray = cam->ScreenPointToRay({375.0f, 0.0f});
    ExpectNear(ray.direction, {0.0f, 0.0f, 1.0f});
    ExpectNear(ray.origin, {10.0f, 20.0f - 667.0f, -50.0f + cam->nearClipPlane()});
}

TEST_F(CameraTest, RotatedCameraRoundTripsScreenAndWorld) {
    Camera* cam = MakeCamera("Cam", {3.0f, 40.0f, -30.0f});
    cam->transform().SetEulerAngles({35.0f, -20.0f, 5.0f});
    for (bool ortho : {true, false}) {
        cam->SetOrthographic(ortho);
        for (const glm::vec3 world :
             {glm::vec3(0.0f), glm::vec3(12.0f, -4.0f, 9.0f), glm::vec3(-7.0f, 30.0f, 2.0f)}) {
            const glm::vec3 screen = cam->WorldToScreenPoint(world);
            // The way back works because the screen point carries its depth in z; x and y alone
            // would fix only a ray.
            ExpectNear(cam->ScreenToWorldPoint(screen), world);
        }
    }
}

TEST_F(CameraTest, PerspectiveShrinksWithDistanceAndRaysLeaveFromTheNearPlane) {
    Camera* cam = MakeCamera("Cam", {0.0f, 0.0f, 0.0f});
    cam->SetFieldOfView(90.0f);  // half-height equals the distance
    cam->SetAspect(1.0f);
    Camera::SetScreenSize({100, 100});
    ExpectNear(cam->WorldToScreenPoint({0.0f, 10.0f, 10.0f}), {50.0f, 100.0f, 10.0f});
    // At distance 20 the half height is 20, so a height of 10 is half way up the upper half: 50 +
    // 25 = 75.
    ExpectNear(cam->WorldToScreenPoint({0.0f, 10.0f, 20.0f}), {50.0f, 75.0f, 20.0f});
    // At distance 5 the half width is 5, which puts x = -5 on the left edge. Viewport x and y run
    // from 0 to 1, while z stays the distance.
    ExpectNear(cam->WorldToViewportPoint({-5.0f, 0.0f, 5.0f}), {0.0f, 0.5f, 5.0f});

    const engine::Ray centre = cam->ScreenPointToRay({50.0f, 50.0f});
    ExpectNear(centre.direction, {0.0f, 0.0f, 1.0f});
    ExpectNear(centre.origin, {0.0f, 0.0f, cam->nearClipPlane()});
    const engine::Ray corner = cam->ScreenPointToRay({100.0f, 100.0f});
    // With a 90 degree view and aspect 1, the corner ray rises and moves sideways as fast as it
    // goes forward.
    ExpectNear(corner.direction, glm::normalize(glm::vec3(1.0f, 1.0f, 1.0f)));

    cam->SetNearClipPlane(0.0f);  // a ray from the eye itself still has a direction
    ExpectNear(cam->ScreenPointToRay({100.0f, 50.0f}).direction, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
}

TEST_F(CameraTest, TargetTextureSetsPixelSizeAndAspectUnlessTheAspectIsSet) {
    Camera* cam = MakeCamera("Viewer", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(750, 1334));
    cam->SetTargetTexture(std::make_shared<engine::Texture>("RenderTexture/Model", 400, 200));
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(400, 200));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // A set aspect wins over the texture's 400 / 200 = 2 until it is reset.
    cam->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->SetTargetTexture(nullptr);
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(750, 1334));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera("Cam", {});
    EXPECT_TRUE(cam->Sees(0));
    // Layer 31 is the top bit of a 32-bit mask.
    EXPECT_TRUE(cam->Sees(31));
    cam->SetCullingMask((1 << 5) | (1 << 8));
    EXPECT_TRUE(cam->Sees(5));
    EXPECT_TRUE(cam->Sees(8));
    EXPECT_FALSE(cam->Sees(0));
    // Layers outside 0 to 31 are unseen. They need a check before the mask is tested, since
    // shifting by such a count is undefined.
    EXPECT_FALSE(cam->Sees(-1));
    EXPECT_FALSE(cam->Sees(32));
}

TEST_F(CameraTest, CameraListHoldsEnabledCamerasByDepth) {
    Camera* a = MakeCamera("A", {});
    Camera* b = MakeCamera("B", {});
    Camera* c = MakeCamera("C", {});
    a->SetDepth(2.0f);
    b->SetDepth(-1.0f);
    c->SetDepth(2.0f);
    std::vector<Camera*> list;
    Camera::GetAllCameras(list);
    // Lowest depth first. A and C share depth 2 and come in the order they were made.
    EXPECT_EQ(list, (std::vector<Camera*>{b, a, c}));

    c->SetEnabled(false);
    b->sceneObject()->SetActive(false);
    // The list is used again without clearing, so the call has to replace its contents rather than
    // append.
    Camera::GetAllCameras(list);
    EXPECT_EQ(list, (std::vector<Camera*>{a}));

    c->SetEnabled(true);
    engine::Object::DestroyImmediate(a->sceneObject());
    // B's object is still inactive and A is destroyed, so the re-enabled C is alone in the list.
    Camera::GetAllCameras(list);
    EXPECT_EQ(list, (std::vector<Camera*>{c}));
}

TEST_F(CameraTest, TemplatesCarryCameraSettings) {
    engine::RegisterRenderTypes();
    auto tpl = engine::Template::FromText(R"({"name": "Scene", "children": [{"name": "Camera", "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 12.5, "depth": 3,
                                      "cullingMask": 32, "nearClipPlane": 1, "farClipPlane": 500}}]}]})",
                                          "Scenes/Test", "Scenes/Test.json");
    ASSERT_TRUE(tpl);
    SceneObject* root = engine::Instantiate(*tpl);
    ASSERT_TRUE(root);
    const Camera* cam = root->FindPath("Camera")->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 12.5f);
    EXPECT_FLOAT_EQ(cam->depth(), 3.0f);
    // 32 is 1 << 5, so this camera sees layer 5 only.
    EXPECT_EQ(cam->cullingMask(), 32);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 500.0f);
    // Not named in the template, so it keeps its default.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
}

}  // namespace
