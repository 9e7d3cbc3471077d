// Orthographic fit of scene cameras: cameras that start before the fitting wait for StartWork, later
// ones fit at their first frame; the size follows the safe aspect, or without a canvas the raw aspect
// of narrow screens only.
#include <gtest/gtest.h>

#include "framework/ui/UIManager.h"
#include "framework/ui/UIOrthoCamera.h"
#include "ViewsTestSupport.h"

using engine::SceneObject;

namespace {

// Builds perspective cameras of a known size, lets the fitting component act on them over engine
// frames, and compares the resulting orthographic size with hand-worked values. The outcome hinges
// on whether UIOrthoCamera::StartWork runs before or after a camera's first Step. The Screen
// values are set before the interface or camera that depends on them. Cameras begin as
// non-orthographic, so the switch to orthographic is itself evidence that a fit took place.
engine::Camera* MakeCamera(const char* name, float size) {
    SceneObject* obj = SceneObject::Create(name);
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetOrthographicSize(size);
    obj->AddComponent<UIOrthoCamera>();
    return camera;
}

TEST(UIOrthoCameraTest, ACameraStartedBeforeTheFittingWaitsForStartWorkALaterOneFitsAtOnce) {
    viewstest::ViewsWorld world;
    viewstest::BuildInterface();
    UIManager::Instance();
    engine::Camera* early = MakeCamera("Early", 5.0f);
    world.Step();
    EXPECT_FALSE(early->orthographic());
    EXPECT_EQ(early->orthographicSize(), 5.0f);
    ASSERT_EQ(UIOrthoCamera::WaitingCameras().size(), 1u);

    UIOrthoCamera::StartWork();
    EXPECT_TRUE(early->orthographic());
    // 13.523614 * 1334 / 750 is about 24.054: the half width times height over width gives the
    // half height.
    EXPECT_NEAR(early->orthographicSize(), 24.054f, 1e-3f);  // the design aspect

    engine::Camera* late = MakeCamera("Late", 5.0f);
    world.Step();
    EXPECT_TRUE(late->orthographic());
    EXPECT_NEAR(late->orthographicSize(), 24.054f, 1e-3f);
    EXPECT_EQ(UIOrthoCamera::WaitingCameras().size(), 1u);  // kept, never emptied
}

// The canvas is 750 units wide here, so 1125 pixels scale by 1.5: the full height is 2436 / 1.5 =
// 1624 and the safe height 2202 / 1.5 = 1468. The size is then the half width times 1468 / 750,
// about 1.957.
TEST(UIOrthoCameraTest, TheViewIsAsWideAsTheSafeAreaAllowsOnATallScreenWithANotch) {
    viewstest::ViewsWorld world;
    engine::Screen::SetSize(1125, 2436);
    engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    viewstest::BuildInterface();
    UIOrthoCamera::StartWork();
    engine::Camera* camera = MakeCamera("School", 5.0f);
    world.Step();
    const glm::vec2 safe = UIManager::Instance().SCREEN_SAFE_SIZE();
    EXPECT_NEAR(camera->orthographicSize(), UIOrthoCamera::kHalfWidth * safe.y / safe.x, 1e-3f);
    EXPECT_NEAR(safe.x, 750.0f, 1e-3f);
    EXPECT_NEAR(safe.y, 2202.0f / 2436.0f * 1624.0f, 1e-2f);
}

struct RawCase {
    int width;
    int height;
    float expected;
};

TEST(UIOrthoCameraTest, WithoutACanvasOnlyScreensNarrowerThanTheThresholdRefit) {
    viewstest::ViewsWorld world;
    viewstest::BuildInterface(false);
    UIOrthoCamera::StartWork();
    const RawCase cases[] = {
        {1080, 1920, 13.523614f / 0.5625f},
        {1180, 2000, 13.523614f / 0.59f},
        {1080, 1800, 7.0f},  // exactly 0.6: the scene's size stays
        {1536, 2048, 7.0f},
    };
    for (const RawCase& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // Fitting happens at a camera's first frame, so each screen size needs a new camera.
        engine::Camera* camera = MakeCamera("School", 7.0f);
        world.Step();
        EXPECT_TRUE(camera->orthographic());
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-3f) << c.width << "x" << c.height;
    }
    EXPECT_EQ(UIManager::Instance().SCREEN_SIZE(), glm::vec2(0.0f));
}

TEST(UIOrthoCameraTest, AWaitingCameraDestroyedBeforeStartWorkIsPassedOver) {
    viewstest::ViewsWorld world;
    viewstest::BuildInterface();
    engine::Camera* gone = MakeCamera("Gone", 5.0f);
    engine::Camera* kept = MakeCamera("Kept", 5.0f);
    world.Step();
    engine::Object::Destroy(gone->sceneObject());
    // Destroy is deferred; this frame carries it out, so StartWork meets an entry whose camera is
    // already gone.
    world.Step();
    UIOrthoCamera::StartWork();
    EXPECT_NEAR(kept->orthographicSize(), 24.054f, 1e-3f);
}

}  // namespace
