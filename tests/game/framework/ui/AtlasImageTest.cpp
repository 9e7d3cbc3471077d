// Atlas images and the atlas cache: the sprite-name rule (atlas switches ignoring case, exact no-change
// test, bare names staying in their atlas or guessing one by "_"), an atlas that cannot be loaded,
// drawing at the rebuild, native size (deferring to a gradient), the authoring name sync, templates,
// and the cache that keeps atlases by the requested name and retries failed loads.
#include <gtest/gtest.h>

#include <string>

#include "AtlasTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/AtlasManager.h"
#include "framework/ui/UIGradient.h"
#include "support/LogCapture.h"

using engine::SceneObject;

namespace {

class AtlasImageTest : public atlastest::FixtureTest {
protected:
    AtlasImage* MakeImage() {
        SceneObject* obj = SceneObject::Create("Icon", nullptr, true);
        obj->rectTransform()->SetSizeDelta({10, 10});
        return obj->AddComponent<AtlasImage>();
    }
    // The sprite the image draws: the one its next mesh rebuild resolves.
    static std::string Shown(const AtlasImage& image) {
        (void)image.mesh();
        return image.sprite() ? image.sprite()->name() : std::string("<none>");
    }
    static uint64_t Version(const AtlasImage& image) {
        (void)image.mesh();
        return image.meshVersion();
    }
    static size_t Cached() {
        return AtlasManager::HasInstance() ? AtlasManager::Instance()->cachedCount() : 0;
    }

    AtlasImage* image_ = MakeImage();
};

TEST_F(AtlasImageTest, AQualifiedNameLoadsItsAtlasOnceAndTheNextNameOnlyChangesTheSprite) {
    image_->spriteName("PropIcon$icon_renminbi");
    EXPECT_EQ(Shown(*image_), "icon_renminbi");
    EXPECT_EQ(image_->atlasName(), "PropIcon");
    const auto atlas = image_->atlas();
    ASSERT_NE(atlas, nullptr);
    const uint64_t drawn = Version(*image_);
    image_->spriteName("PropIcon$icon_renminbi");
    EXPECT_EQ(Version(*image_), drawn);  // unchanged: no redraw
    image_->spriteName("PropIcon$icon_zhimingdu$ignored");
    EXPECT_EQ(Shown(*image_), "icon_zhimingdu");
    EXPECT_EQ(image_->atlas(), atlas);
    EXPECT_EQ(image_->spriteName(), "icon_zhimingdu");
    EXPECT_EQ(Cached(), 1u);
}

TEST_F(AtlasImageTest, TheAtlasPartInOtherLetterCaseKeepsTheAtlasButCountsAsAChange) {
    image_->spriteName("PropIcon$icon_renminbi");
    const auto atlas = image_->atlas();
    const uint64_t drawn = Version(*image_);
    image_->spriteName("propicon$icon_renminbi");
    EXPECT_GT(Version(*image_), drawn);
    EXPECT_EQ(image_->atlas(), atlas);
    EXPECT_EQ(image_->atlasName(), "PropIcon");
    EXPECT_EQ(Cached(), 1u);  // "propicon" was never requested from the cache
}

TEST_F(AtlasImageTest, ABareNameWithoutAtlasGuessesTheAtlasBeforeItsFirstUnderscore) {
    image_->spriteName("wordart_gongzuozhong");
    EXPECT_EQ(Shown(*image_), "wordart_gongzuozhong");
    EXPECT_EQ(image_->atlas()->name(), "wordart");
    EXPECT_EQ(image_->atlasName(), "");  // a guess stores no name
}

TEST_F(AtlasImageTest, ABareNameWithoutUnderscoreAndNothingToGuessFromLoadsAndShowsNothing) {
    testsupport::LogCapture log;
    image_->spriteName("gongzuozhong");
    EXPECT_EQ(Shown(*image_), "<none>");
    EXPECT_EQ(Cached(), 0u);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(AtlasImageTest, ABareNameStaysInTheCurrentAtlasAndOneItLacksShowsNothingSilently) {
    image_->spriteName("PropIcon$icon_renminbi");
    testsupport::LogCapture log;
    image_->spriteName("wordart_gongzuozhong");
    EXPECT_EQ(image_->atlas()->name(), "PropIcon");
    EXPECT_EQ(Shown(*image_), "<none>");
    image_->spriteName("car_icon_red");
    EXPECT_EQ(Shown(*image_), "car_icon_red");
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(AtlasImageTest, TheStoredAtlasNameIsGuessedFirstAtTheFirstFrame) {
    SceneObject* obj = SceneObject::Create("Stored", nullptr, true);
    obj->SetActive(false);
    auto* image = obj->AddComponent<AtlasImage>();
    image->spriteName("PropIcon$icon_renminbi");
    image->atlas(nullptr);  // as a template without atlas but with both names leaves it
    obj->SetActive(true);
    Step();
    ASSERT_NE(image->atlas(), nullptr);
    EXPECT_EQ(Shown(*image), "icon_renminbi");
}

TEST_F(AtlasImageTest, AnAtlasThatCannotBeLoadedIsRefusedWithOneWarningAndKeepsTheNames) {
    image_->spriteName("PropIcon$icon_renminbi");
    testsupport::LogCapture log;
    image_->spriteName("Nowhere$icon");
    EXPECT_EQ(image_->atlas(), nullptr);
    EXPECT_EQ(Shown(*image_), "<none>");
    EXPECT_EQ(image_->atlasName(), "PropIcon");
    EXPECT_EQ(image_->spriteName(), "icon_renminbi");
    int fromImage = 0;
    for (const std::string& w : log.warnings) fromImage += w.find("AtlasImage") != std::string::npos;
    EXPECT_EQ(fromImage, 1);
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_NE(log.warnings.back().find("\"Nowhere\""), std::string::npos);
    // Also with the stored name matching but no atlas: nothing dereferenced, the request retried.
    auto* fresh = MakeImage();
    fresh->spriteName("Nowhere$icon");
    fresh->spriteName("Nowhere$icon");
    EXPECT_EQ(fresh->atlas(), nullptr);
    EXPECT_EQ(fresh->atlasName(), "");
}

TEST_F(AtlasImageTest, WritingADifferentAtlasRedrawsFromIt) {
    image_->spriteName("PropIcon$car_icon_red");
    auto other = atlastest::MakeAtlas({"car_icon_red"});
    image_->atlas(other);
    EXPECT_EQ(Shown(*image_), "car_icon_red");
    EXPECT_EQ(image_->sprite(), other->GetSprite("car_icon_red"));
    EXPECT_EQ(image_->atlasName(), "PropIcon");
}

TEST_F(AtlasImageTest, NativeSizeIsTheNamedSpritesOrTheGradientsWhenTheImageCarriesOne) {
    image_->spriteName("PropIcon$icon_zhimingdu");  // 64 x 48, not yet drawn
    image_->SetNativeSize();
    EXPECT_EQ(image_->rectTransform()->sizeDelta(), glm::vec2(64, 48));
    auto* gradient = image_->sceneObject()->AddComponent<UIGradient>();
    gradient->MirrorEffect = true;
    gradient->Horizontal = false;
    image_->SetNativeSize();
    EXPECT_EQ(image_->rectTransform()->sizeDelta(), glm::vec2(64, 96));
}

TEST_F(AtlasImageTest, SaveAtlasNameKeepsTheStoredNamesInStepWithTheAtlas) {
    image_->SaveAtlasName();
    EXPECT_EQ(image_->atlasName(), "");
    image_->spriteName("PropIcon$icon_renminbi");
    image_->atlas(atlastest::MakeAtlas({"car"}));  // named "Memory"
    image_->SaveAtlasName();
    EXPECT_EQ(image_->atlasName(), "Memory");
    EXPECT_EQ(image_->spriteName(), "icon_renminbi");
    image_->atlas(nullptr);
    image_->SaveAtlasName();
    EXPECT_EQ(image_->atlasName(), "");
    EXPECT_EQ(image_->spriteName(), "");
    // A sprite shown without a name (set directly, as an older template does) lends its name.
    auto* direct = MakeImage();
    direct->SetSprite(atlastest::MakeSprite("shown"));
    direct->atlas(atlastest::MakeAtlas({"shown"}));
    direct->SaveAtlasName();
    EXPECT_EQ(direct->atlasName(), "Memory");
    EXPECT_EQ(direct->spriteName(), "shown");
}

TEST_F(AtlasImageTest, ATemplateCarriesTheAtlasAndTheNames) {
    auto tmpl = engine::Template::FromText(
        R"({"name": "Icon", "rectTransform": {"sizeDelta": [10, 10]}, "components": [{"type": "AtlasImage",
            "fields": {"m_Atlas": "Atlas/PropIcon", "m_SpriteName": "icon_renminbi", "m_AtlasName": "PropIcon"}}]})",
        "Memory/Icon", "Memory/Icon.json");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* obj = engine::Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* image = obj->GetComponent<AtlasImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->atlasName(), "PropIcon");
    EXPECT_EQ(Shown(*image), "icon_renminbi");
}

TEST_F(AtlasImageTest, TheCacheKeepsAtlasesByTheRequestedNameAndRetriesAFailedLoad) {
    AtlasManager* manager = AtlasManager::Instance();
    EXPECT_EQ(manager->GetAtlas("PropIcon"), manager->GetAtlas("PropIcon"));
    EXPECT_EQ(manager->GetAtlas("propicon"), nullptr);  // paths are as case-sensitive as the files
    EXPECT_EQ(manager->cachedCount(), 2u);
    testsupport::LogCapture log;
    EXPECT_EQ(manager->GetAtlas("Later"), nullptr);
    EXPECT_EQ(manager->GetAtlas("Later"), nullptr);
    EXPECT_EQ(log.warnings.size(), 2u);  // tried again, not remembered as missing
    EXPECT_TRUE(manager->sceneObject()->IsPersistent());
}

}  // namespace
