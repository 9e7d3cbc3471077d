// Atlas renderers: the sprite applied to the sprite renderer at the object's drawing, a name the atlas
// lacks cleared at the first drawing, changes only by different values, a sprite that is gone applied
// again (as none), other renderers left alone, and the template fields.
#include <gtest/gtest.h>

#include <string>

#include "AtlasTestSupport.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "framework/ui/AtlasManager.h"
#include "framework/ui/AtlasRenderer.h"

using engine::SceneObject;

namespace {

// Puts an AtlasRenderer and a SpriteRenderer on one object and draws frames through a renderer
// without real output. Setting an atlas or a name only marks the AtlasRenderer as changed; the
// drawing of the object looks the sprite up, hands it to the SpriteRenderer and clears the mark.
// The tests therefore set values, call Draw and then read both components. The engine is never
// stepped, so what they see comes from the drawing alone.
class AtlasRendererTest : public atlastest::FixtureTest {
protected:
    AtlasRendererTest() {
        SceneObject* cam = SceneObject::Create("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        cam->transform().SetPosition({0, 0, -10});
        thing_ = SceneObject::Create("Sign");
        spriteRenderer_ = thing_->AddComponent<engine::SpriteRenderer>();
        renderer_ = thing_->AddComponent<AtlasRenderer>();
        // The base fixture's constructor has already registered the component types and set up the
        // engine over the atlas fixture, which this load depends on.
        propIcon_ = AtlasManager::Instance()->GetAtlas("PropIcon");
    }
    void Draw() { frame_.DrawFrame(); }

    // Declared before frame_, which is constructed from it and so must also be destroyed first.
    engine::NullRenderer null_;
    engine::FrameRenderer frame_{null_};
    SceneObject* thing_ = nullptr;
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    AtlasRenderer* renderer_ = nullptr;
    std::shared_ptr<Atlas> propIcon_;
};

TEST_F(AtlasRendererTest, TheNamedSpriteReachesTheSpriteRendererAtTheDrawing) {
    renderer_->atlas(propIcon_);
    renderer_->spriteName("icon_renminbi");
    EXPECT_EQ(spriteRenderer_->sprite(), nullptr);  // nothing before the drawing
    Draw();
    EXPECT_EQ(spriteRenderer_->sprite(), propIcon_->GetSprite("icon_renminbi"));
    // Both components must agree on the sprite, and the change mark must be gone, or the same
    // sprite would be applied again at every drawing.
    EXPECT_EQ(renderer_->sprite(), spriteRenderer_->sprite());
    EXPECT_FALSE(renderer_->changed());
    renderer_->spriteName("icon_renminbi");
    EXPECT_FALSE(renderer_->changed());  // the same value is no change
    renderer_->spriteName("icon_zhimingdu");
    EXPECT_TRUE(renderer_->changed());
    Draw();
    EXPECT_EQ(spriteRenderer_->sprite()->name(), "icon_zhimingdu");
}

TEST_F(AtlasRendererTest, ANameTheAtlasLacksIsClearedAtTheFirstDrawing) {
    renderer_->atlas(propIcon_);
    renderer_->spriteName("no_such_icon");
    Draw();
    // The name is wiped as well as the sprite, so a caller reading it back after the drawing gets
    // an empty string, not the name it set.
    EXPECT_EQ(renderer_->spriteName(), "");
    EXPECT_EQ(spriteRenderer_->sprite(), nullptr);
}

TEST_F(AtlasRendererTest, WithoutAtlasNothingIsShownAndTheNameIsCleared) {
    // No atlas is set, so the lookup has nothing to search; the drawing ends as with an unknown
    // name, with no sprite and an empty name.
    renderer_->spriteName("icon_renminbi");
    Draw();
    EXPECT_EQ(renderer_->spriteName(), "");
    EXPECT_EQ(renderer_->sprite(), nullptr);
}

TEST_F(AtlasRendererTest, ASpriteThatIsGoneIsAppliedAgainAsNone) {
    // Made in memory instead of taken from the cache, so the test controls who owns the sprite and
    // can let it go.
    auto atlas = atlastest::MakeAtlas({"temporary"});
    renderer_->atlas(atlas);
    renderer_->spriteName("temporary");
    Draw();
    ASSERT_NE(renderer_->sprite(), nullptr);
    atlas->UpdateSprite({}, {});          // the atlas drops its sprite ...
    spriteRenderer_->SetSprite(nullptr);  // ... and so does the renderer: nothing holds it now
    // Neither atlas nor name was set again since the last drawing, so it is the vanished sprite
    // alone that makes this one apply again. The lookup then finds nothing and the name is cleared
    // too.
    Draw();
    EXPECT_EQ(renderer_->sprite(), nullptr);
    EXPECT_EQ(renderer_->spriteName(), "");
}

TEST_F(AtlasRendererTest, ANotDrawnObjectIsNotUpdatedAndOtherRenderersAreLeftAlone) {
    renderer_->atlas(propIcon_);
    renderer_->spriteName("icon_renminbi");
    thing_->SetActive(false);
    Draw();
    // An inactive object is not drawn, so its change stays pending instead of being lost.
    EXPECT_TRUE(renderer_->changed());
    SceneObject* figure = SceneObject::Create("Figure");
    // This object is drawn by a skeleton figure and has no SpriteRenderer. Its AtlasRenderer still
    // resolves the sprite and clears its mark, but has no sprite renderer to hand it to.
    figure->AddComponent<engine::SkeletonFigure>();
    auto* onFigure = figure->AddComponent<AtlasRenderer>();
    onFigure->atlas(propIcon_);
    onFigure->spriteName("icon_renminbi");
    Draw();
    EXPECT_FALSE(onFigure->changed());
    EXPECT_EQ(onFigure->sprite(), propIcon_->GetSprite("icon_renminbi"));
}

TEST_F(AtlasRendererTest, ATemplateCarriesTheAtlasAndTheName) {
    auto tmpl = engine::Template::FromText(
        R"({"name": "Sign", "components": [{"type": "SpriteRenderer"}, {"type": "AtlasRenderer", "fields":
            {"m_Atlas": "Atlas/wordart", "m_SpriteName": "wordart_gongzuozhong"}}]})",
        "Memory/Sign", "Memory/Sign.json");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* obj = engine::Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    // The template gives the SpriteRenderer no sprite of its own, so the one found after this
    // drawing can only have come from the AtlasRenderer's fields.
    Draw();
    ASSERT_NE(obj->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(obj->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "wordart_gongzuozhong");
}

}  // namespace
