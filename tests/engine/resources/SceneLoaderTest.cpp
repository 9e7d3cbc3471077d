// Scene files: replacing the active scene, persistent objects, and refused files.
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using engine::Ref;
using engine::SceneObject;
using restest::Contains;
using testsupport::LogCapture;
using restest::TestDoor;

namespace {

// Loads scene files into a running engine and checks what is left of the scene that was active
// before. SetUp puts two root objects in that scene and marks only "App" to survive a load, so a
// test can tell from the two Refs which of them a load destroyed. A successful load must clear
// old_ and keep persistent_, while a failed one must leave old_ in place. Asset paths resolve
// against the fixtures folder given to engine_.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        restest::RegisterTestComponents();
        persistent_ = SceneObject::Create("App");
        persistent_->DontDestroyOnLoad();
        old_ = SceneObject::Create("OldRoot");
    }

    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR}};
    Ref<SceneObject> persistent_;
    Ref<SceneObject> old_;
};

}  // namespace

TEST_F(SceneLoaderTest, ReplacesTheActiveSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(engine::SceneLoader::Load("resources/Scenes/Level"));
    EXPECT_TRUE(persistent_);
    EXPECT_FALSE(old_);
    engine::Scene& scene = engine_.activeScene();
    EXPECT_EQ(scene.name(), "Level");
    // The surviving "App" is not among these two roots, though FindRootObject below still finds
    // it. The check is fatal because GetRoot(0) and GetRoot(1) rely on it.
    ASSERT_EQ(scene.rootCount(), 2u);
    SceneObject* world = scene.GetRoot(0);
    EXPECT_EQ(world->name(), "World");
    EXPECT_EQ(scene.GetRoot(1)->name(), "Canvas");
    EXPECT_EQ(scene.GetRoot(1)->layer(), 5);
    EXPECT_NE(scene.GetRoot(1)->rectTransform(), nullptr);

    auto* door = world->GetComponent<TestDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->target.Get(), world->FindChild("Ground"));
    EXPECT_EQ(door->targetAtAwake, "Ground");
    EXPECT_EQ(engine_.FindRootObject("App"), persistent_.Get());
}

TEST_F(SceneLoaderTest, MissingOrMalformedSceneLeavesTheCurrentSceneAlone) {
    struct Case {
        const char* path;
        engine::LogType type;
        const char* named;
    };
    // A path that finds nothing or is refused gives a warning; a file that is found but cannot be
    // used gives an error.
    const Case cases[] = {
        {"resources/Scenes/Nowhere", engine::LogType::Warning, "resources/Scenes/Nowhere"},
        {"resources/Scenes/BadScene", engine::LogType::Error, "BadScene.json"},
        {"resources/Bad/BadJson", engine::LogType::Error, "BadJson.json"},
        {"../Scenes/Level", engine::LogType::Warning, "refused"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers that load alone.
        LogCapture log;
        EXPECT_FALSE(engine::SceneLoader::Load(c.path)) << c.path;
        EXPECT_TRUE(old_) << c.path;
        EXPECT_EQ(engine_.activeScene().name(), "Main") << c.path;
        ASSERT_EQ(log.lines.size(), 1u) << c.path;
        EXPECT_EQ(log.lines[0].type, c.type) << c.path;
        EXPECT_TRUE(Contains(log.lines[0].message, c.named)) << log.lines[0].message;
    }
}

TEST_F(SceneLoaderTest, LoadingAgainBuildsAFreshScene) {
    ASSERT_TRUE(engine::SceneLoader::Load("resources/Scenes/Level"));
    // Held as a Ref, since a raw pointer could not show that the first World was destroyed.
    Ref<SceneObject> firstWorld = engine_.activeScene().GetRoot(0);
    ASSERT_TRUE(engine::SceneLoader::Load("resources/Scenes/Level"));
    EXPECT_FALSE(firstWorld);
    // Two roots and not four: the second load replaces the first scene's objects instead of adding
    // to them.
    EXPECT_EQ(engine_.activeScene().rootCount(), 2u);
    EXPECT_TRUE(persistent_);
}
