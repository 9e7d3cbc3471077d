// The world root "Scene" of the first scene lies below the application object, where the game looks
// for it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/host/HostBridge.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "support/TempFolder.h"

using engine::Engine;
using engine::SceneObject;

namespace {

class WorldRootTest : public ::testing::Test {
protected:
    WorldRootTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::HostBridge::Attach(nullptr);  // the start-up waits for the host: the scene stays as loaded
    }
    ~WorldRootTest() override { engine::HostBridge::Detach(); }

    testsupport::TempFolder data_;
    Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
};

}  // namespace

TEST_F(WorldRootTest, TheFirstSceneHasItsWorldRootBelowTheApplicationObject) {
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Main"));
    EXPECT_EQ(Engine::Instance().FindRootObject("Scene"), nullptr);
    SceneObject* app = Engine::Instance().FindRootObject("App");
    ASSERT_NE(app, nullptr);
    SceneObject* camera = app->FindPath("Scene/Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    EXPECT_NE(app->FindPath("Canvas2D/AssistRt"), nullptr);
}
