// The content check, the atlases: every "Atlas$Sprite" name of assets/manifest.json resolves through
// AtlasManager (and shows on an atlas image), and every atlas file loads without a warning.
#include <gtest/gtest.h>

#include <string>

#include "ContentCheckSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/AtlasManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Takes each sprite name of the real manifest along two paths, straight through `AtlasManager` and
// through an `AtlasImage`, and expects both to find the sprite. One log capture spans the whole
// walk, so a warning from any atlas loaded on the way fails the test at its end.
class AtlasContentTest : public ::testing::Test {
protected:
    AtlasContentTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
    // Unloads while `engine_` is still alive, since members are destroyed after this body.
    ~AtlasContentTest() override { engine::Resources::UnloadAll(); }

    // Declared before `engine_`, whose options read its path.
    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
};

TEST_F(AtlasContentTest, EverySpriteNameOfTheManifestResolvesThroughItsAtlas) {
    const engine::Json manifest = contentcheck::ReadAssetJson("manifest.json");
    ASSERT_TRUE(manifest.is_object()) << "assets/manifest.json does not read";
    const engine::Json& sprites = manifest["assets"]["sprites"];
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(sprites.empty());
    testsupport::LogCapture log;
    // One image serves all names, so it also shows that a new name replaces the sprite before it.
    auto* image = engine::SceneObject::Create("Probe", nullptr, true)->AddComponent<AtlasImage>();
    for (const engine::Json& entry : sprites) {
        // An entry without a path gives an empty text, which fails at the "$" check just below.
        const std::string path = entry.value("path", "");
        const size_t dollar = path.find('$');
        ASSERT_NE(dollar, std::string::npos) << path;
        // "StartUp$btn_start" splits into "StartUp" and "btn_start".
        const std::string atlasName = path.substr(0, dollar), spriteName = path.substr(dollar + 1);
        std::shared_ptr<Atlas> atlas = AtlasManager::Instance()->GetAtlas(atlasName);
        // Fatal, because the atlas is used on the next line.
        ASSERT_NE(atlas, nullptr) << "no atlas Atlas/" << atlasName << " for " << path;
        EXPECT_TRUE(atlas->Contains(spriteName)) << path;
        image->spriteName(path);
        (void)image->mesh();
        ASSERT_NE(image->sprite(), nullptr) << path;
        EXPECT_EQ(image->sprite()->name(), spriteName) << path;
    }
    // The message is built only on failure, when there is a first warning to show.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
}

}  // namespace
