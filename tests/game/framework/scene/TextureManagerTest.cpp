// Reference-counted textures: shared gets, the unload at the last give-back, foreign textures, retries.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/TextureTypes.h"
#include "framework/scene/ResourceManager.h"
#include "framework/scene/TextureManager.h"
#include "support/TempFolder.h"

namespace {

using engine::Texture;

// Writes small JSON textures into a temporary assets folder, takes them through TextureManager and
// gives them back, comparing the manager's count for a path with whether Resources still caches
// it. Each successful get adds one to the count, and the give-back that brings it to zero also
// drops the cached texture. The manager is reached through a static instance, while every test
// gets its own folder and engine.
class TextureManagerTest : public ::testing::Test {
protected:
    TextureManagerTest() {
        std::filesystem::create_directories(assets_ / "Textures/Achievement/ZhengShu");
        Write("Textures/Achievement/ZhengShu/gold", 600, 400);
        Write("Textures/OutsideSchool/3", 750, 500);
        engine::RegisterTextureTypes();
    }
    // The path comes without its extension, just as the tests later request it; ".json" is added
    // here. The file holds only a width and a height, which is enough for the size checks.
    void Write(const std::string& path, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(assets_ / path).parent_path());
        testsupport::WriteAllText(assets_ / (path + ".json"), "{\"width\": " + std::to_string(w) +
                                                                  ", \"height\": " + std::to_string(h) + "}");
    }
    static TextureManager& Manager() { return TextureManager::Instance(); }

    // Must stay declared before engine_, whose options read this folder's path while the members
    // are being constructed.
    testsupport::TempFolder assets_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = assets_.str(), .dataDir = assets_.str()}};
};

constexpr const char* kGold = "Textures/Achievement/ZhengShu/gold";

TEST_F(TextureManagerTest, SharedGetIsCountedAndTheLastUnloadFreesIt) {
    std::shared_ptr<Texture> first = Manager().GetTexture2D(kGold);
    std::shared_ptr<Texture> second = Manager().GetTexture2D(kGold);
    ASSERT_TRUE(first);
    // Equal pointers show that the second get shared the loaded texture instead of loading
    // another, while the count still rose to 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Manager().RefCountOf(kGold), 2);

    Manager().UnloadTexture2D(first);
    EXPECT_EQ(Manager().RefCountOf(kGold), 1);
    EXPECT_TRUE(engine::Resources::IsCached(kGold));
    Manager().UnloadTexture2D(second);
    EXPECT_EQ(Manager().RefCountOf(kGold), 0);
    EXPECT_FALSE(engine::Resources::IsCached(kGold));
    // The path's count is already 0 here, and it must not fall below that, or the next get would
    // start from a wrong number.
    Manager().UnloadTexture2D(first);  // a third give-back is ignored
    EXPECT_EQ(Manager().RefCountOf(kGold), 0);
    EXPECT_EQ(first->width(), 600);  // a holder's texture is still whole after the unload

    std::shared_ptr<Texture> reloaded = Manager().GetTexture2D(kGold);
    ASSERT_TRUE(reloaded);
    // first still holds the old texture, so its address cannot have been reused and a different
    // pointer proves a new load.
    EXPECT_NE(reloaded, first);  // loaded anew
    EXPECT_EQ(Manager().RefCountOf(kGold), 1);
}

TEST_F(TextureManagerTest, TexturesNotHandedOutByTheManagerAreIgnored) {
    std::shared_ptr<Texture> managed = Manager().GetTexture2D(kGold);
    // Loaded past the TextureManager, so it has no count there. Giving it back must not evict it
    // from the cache, since the manager never handed it out.
    std::shared_ptr<Texture> direct =
        ResourceManager::Instance().LoadAsset<Texture>("Textures/OutsideSchool/3");
    ASSERT_TRUE(direct);
    Manager().UnloadTexture2D(direct);
    // Three kinds of foreign input: a texture cached by Resources, one made in memory and never
    // loaded, and null. None may touch the count of the gold texture, which stays at 1.
    Manager().UnloadTexture2D(std::make_shared<Texture>("Textures/Made", 4, 4));
    Manager().UnloadTexture2D(nullptr);
    EXPECT_TRUE(engine::Resources::IsCached("Textures/OutsideSchool/3"));
    EXPECT_EQ(Manager().RefCountOf(kGold), 1);
    EXPECT_TRUE(engine::Resources::IsCached(kGold));
    EXPECT_EQ(managed->height(), 400);
}

TEST_F(TextureManagerTest, FailedLoadKeepsNothingAndIsRetriedNextTime) {
    const std::string level = "Textures/OutsideSchool/4";
    // No file exists for this path yet. The failure must leave neither a count nor a remembered
    // miss, so that the get after Write finds the new file and starts at 1.
    EXPECT_FALSE(Manager().GetTexture2D(level));
    EXPECT_EQ(Manager().RefCountOf(level), 0);
    Write(level, 750, 520);
    std::shared_ptr<Texture> tex = Manager().GetTexture2D(level);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->height(), 520);
    EXPECT_EQ(Manager().RefCountOf(level), 1);
}

TEST_F(TextureManagerTest, BackslashPathsShareTheEntryOfTheSlashPath) {
    std::shared_ptr<Texture> a = Manager().GetTexture2D(kGold);
    // The C++ literal holds single backslashes. Both spellings must lead to one entry: the count
    // read through the slash path is 2, and both give-backs are needed before the cache lets go.
    std::shared_ptr<Texture> b = Manager().GetTexture2D("Textures\\Achievement\\ZhengShu\\gold");
    EXPECT_EQ(a, b);
    EXPECT_EQ(Manager().RefCountOf(kGold), 2);
    Manager().UnloadTexture2D(a);
    Manager().UnloadTexture2D(b);
    EXPECT_FALSE(engine::Resources::IsCached(kGold));
}

}  // namespace
