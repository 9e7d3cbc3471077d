// Cameras by role: unregistered roles, replacement, removal, destroyed cameras.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/CameraManager.h"

namespace {

using engine::Camera;
using engine::SceneObject;

class CameraManagerTest : public ::testing::Test {
protected:
    // The camera belongs to its scene object, and the manager is handed just a pointer to it.
    static Camera* MakeCamera(const char* name) { return SceneObject::Create(name)->AddComponent<Camera>(); }
    static CameraManager& Manager() { return CameraManager::Instance(); }
    engine::Engine engine_;
};

TEST_F(CameraManagerTest, RolesNobodyRegisteredAreAbsent) {
    // One role is filled so that the manager isn't empty: the others must read as null and not
    // fall back to the camera that is there.
    Manager().RegisterCamera(MakeCamera("UICamera"), ECameraType::e2D);
    EXPECT_EQ(Manager().GetCamera(ECameraType::eScene), nullptr);
    EXPECT_EQ(Manager().GetCamera(ECameraType::Main), nullptr);
    EXPECT_EQ(Manager().GetCamera(ECameraType::e3D), nullptr);
}

TEST_F(CameraManagerTest, RegisteringARoleAgainReplacesItsCamera) {
    Camera* first = MakeCamera("UICamera");
    Camera* second = MakeCamera("UICamera2");
    Camera* school = MakeCamera("Camera");
    Manager().RegisterCamera(first, ECameraType::e2D);
    Manager().RegisterCamera(school, ECameraType::e3D);
    // Registered after the e3D camera, so the replacement has to find its own role and not simply
    // the latest entry.
    Manager().RegisterCamera(second, ECameraType::e2D);
    EXPECT_EQ(Manager().GetCamera(ECameraType::e2D), second);
    EXPECT_EQ(Manager().GetCamera(ECameraType::e3D), school);

    Manager().UnRegisterCamera(ECameraType::e2D);
    Manager().UnRegisterCamera(ECameraType::eScene);  // nothing there: ignored
    EXPECT_EQ(Manager().GetCamera(ECameraType::e2D), nullptr);
    // Removing e2D, and then a role that was never registered, must leave the remaining camera in
    // place.
    EXPECT_EQ(Manager().GetCamera(ECameraType::e3D), school);
}

TEST_F(CameraManagerTest, DestroyedCameraReadsAsAbsent) {
    Camera* school = MakeCamera("Camera");
    Manager().RegisterCamera(school, ECameraType::e3D);
    // Destroys the whole object, camera included, and takes effect at the end of a frame, hence
    // the Step before the check.
    engine::Object::Destroy(school->sceneObject());
    engine_.Step(1.0f / 30);
    // Nobody called UnRegisterCamera, so the manager itself must notice that the camera is gone;
    // handing back the stored address would give callers a dangling pointer.
    EXPECT_EQ(Manager().GetCamera(ECameraType::e3D), nullptr);
}

}  // namespace
