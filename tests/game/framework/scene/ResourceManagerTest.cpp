// Loading by path for the game: backslashes, the type check, and unloading a shared asset.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/Texture.h"
#include "engine/texture/TextureTypes.h"
#include "framework/scene/ResourceManager.h"

namespace {

// Loads assets by path through the ResourceManager singleton, with an engine over the scene
// fixtures built anew for each test. The tests compare the returned handles: equal ones mean the
// same loaded asset, unequal ones a fresh load, and an empty one a failed request.
class ResourceManagerTest : public ::testing::Test {
protected:
    static ResourceManager& Manager() { return ResourceManager::Instance(); }
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR "/scene"}};
};

TEST_F(ResourceManagerTest, BackslashesReadAsSlashesAndNameAndTypeChangeNothing) {
    auto a = Manager().LoadAsset<engine::Template>("Map/items/rock");
    // The template argument decides the kind: an unrelated name and the type id of TextAsset still
    // give the asset that `a` holds.
    auto b = Manager().LoadAsset<engine::Template>("Map\\items\\rock", "ignored", &typeid(engine::TextAsset));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->root().name, "rock");
    EXPECT_EQ(ResourceManager::ToSlashes("a\\b\\c/d"), "a/b/c/d");
}

TEST_F(ResourceManagerTest, MissingPathOrOtherKindIsAbsent) {
    EXPECT_FALSE(Manager().LoadAsset<engine::Template>("Map/items/none"));
    // The rock's file holds a template, not a picture.
    engine::RegisterTextureTypes();
    EXPECT_FALSE(Manager().LoadAsset<engine::Texture>("Map/items/rock"));
    // The failed request for another kind leaves the path usable for the right one.
    EXPECT_TRUE(Manager().LoadAsset<engine::Template>("Map/items/rock"));
}

TEST_F(ResourceManagerTest, UnloadDropsTheCacheWhileHoldersKeepTheirAsset) {
    auto tpl = Manager().LoadAsset<engine::Template>("Map/items/rock");
    ASSERT_TRUE(tpl);
    Manager().UnloadAssets(tpl.get());
    // Null is accepted and does nothing.
    Manager().UnloadAssets(nullptr);
    EXPECT_FALSE(engine::Resources::IsCached("Map/items/rock"));
    EXPECT_EQ(tpl->root().children.size(), 1u);
    // Holding `tpl` across the reload keeps its address taken, so the new asset cannot compare
    // equal by landing in freed memory.
    EXPECT_NE(Manager().LoadAsset<engine::Template>("Map/items/rock"), tpl);
}

}  // namespace
