// The ad badge: its effect arrives one frame after the badge shows and leaves one frame after it
// hides, quick toggles within a frame change nothing, a static badge keeps its icon, and a badge
// destroyed with a step pending never reaches freed memory (run under AddressSanitizer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/input/AdIcon.h"
#include "support/TempFolder.h"

namespace {

using engine::SceneObject;

// Drives a badge by switching its object on and off, steps the engine frame by frame, and watches
// both the badge's effect pointer and the pool's count of effects handed out. The two views
// complement each other: the pointer shows what the badge believes it holds, the count shows
// whether the pool got its effect back. The effect comes from a small prefab file written into a
// temporary assets folder, and the folder is declared before the engine because the engine's
// options read its path.
class AdIconTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the engine exists before the component
    // types are registered and the button is made. The prefab file has to be in place before a
    // badge first asks for its effect.
    AdIconTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        const std::filesystem::path file = std::filesystem::path(folder_.str()) / "Map/UI/television.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": "television", "components": [{"type": "ParticlePoolService",
                                 "fields": {"PreAllocateSize": 4, "IncreaseAllocateSize": 4}}]})";
        button_ = SceneObject::Create("ADButton", nullptr, true);
        button_->SetLayer(5);
    }
    // A destructor body runs before the members are destroyed, so the resources are unloaded while
    // the engine and the folder still exist.
    ~AdIconTest() override { engine::Resources::UnloadAll(); }

    // A badge object under the button with its static icon; the badge component added last, as a
    // template would have it.
    AdIcon* MakeBadge(bool useStatic = false) {
        badgeObject_ = SceneObject::Create("AdIcon", button_, true);
        icon_ = badgeObject_->AddComponent<AtlasImage>();
        // Switched off before the badge is added, so the badge's first activation is the test's
        // own SetActive(true), by which time m_IsUseStatic is set.
        badgeObject_->SetActive(false);
        AdIcon* badge = badgeObject_->AddComponent<AdIcon>();
        badge->m_IsUseStatic = useStatic;
        return badge;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 30);
    }
    static SceneObjectPool* Pool() { return SceneObjectManager::Instance().FindPool("television"); }
    // Effects handed out are the pool's total less its free ones. A pool that does not exist also
    // gives 0, so tests that must prove nothing was ever requested check Pool() for null as well.
    static size_t EffectsOut() { return Pool() ? Pool()->AllCount() - Pool()->FreeCount() : 0; }

    testsupport::TempFolder folder_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = folder_.str(), .dataDir = folder_.str()}};
    SceneObject* button_ = nullptr;
    SceneObject* badgeObject_ = nullptr;
    AtlasImage* icon_ = nullptr;
};

TEST_F(AdIconTest, ShowsThePooledEffectOneFrameAfterActivationAndGivesItBackAfterHiding) {
    AdIcon* badge = MakeBadge();
    badgeObject_->SetActive(true);
    // The icon goes off in the activation itself, while the effect is still a frame away.
    EXPECT_FALSE(icon_->enabled());
    EXPECT_EQ(badge->Effect(), nullptr);
    Frames(1);
    ParticlePoolService* effect = badge->Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->sceneObject()->parent(), badgeObject_);
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(AdIcon::kEffectScale));
    EXPECT_EQ(effect->sceneObject()->layer(), badgeObject_->layer());
    EXPECT_FALSE(effect->IsPlaying());  // never Play-ed: it cannot expire
    EXPECT_EQ(EffectsOut(), 1u);
    EXPECT_FALSE(badge->HasPendingStep());

    badgeObject_->SetActive(false);
    // Hiding is delayed like showing: the effect is still out right after the switch and returns
    // during the next frame.
    EXPECT_EQ(EffectsOut(), 1u);
    Frames(1);
    EXPECT_EQ(EffectsOut(), 0u);
    EXPECT_EQ(badge->Effect(), nullptr);

    // The second round takes an effect from a pool that has had one back; its scale must again be
    // exactly kEffectScale, not a product of two rounds.
    badgeObject_->SetActive(true);
    Frames(1);
    ASSERT_NE(badge->Effect(), nullptr);
    EXPECT_EQ(badge->Effect()->transform().localScale(), glm::vec3(AdIcon::kEffectScale));
    EXPECT_EQ(EffectsOut(), 1u);
}

TEST_F(AdIconTest, TheStaticIconIsHiddenOnTheFirstActivationOnly) {
    MakeBadge();
    badgeObject_->SetActive(true);
    EXPECT_FALSE(icon_->enabled());
    // Switched on by hand, so that a second activation that still hid the icon would show up.
    icon_->SetEnabled(true);
    badgeObject_->SetActive(false);
    badgeObject_->SetActive(true);
    EXPECT_TRUE(icon_->enabled());  // forgotten after the first time
}

// The step queued by the activation outlives the deactivation, as HasPendingStep shows, and must
// come to nothing when it runs. Three frames leave room for a late effect to appear.
TEST_F(AdIconTest, ActivatedAndDeactivatedInOneFrameEndsWithNothing) {
    AdIcon* badge = MakeBadge();
    badgeObject_->SetActive(true);
    badgeObject_->SetActive(false);
    EXPECT_TRUE(badge->HasPendingStep());
    Frames(3);
    EXPECT_EQ(badge->Effect(), nullptr);
    EXPECT_EQ(EffectsOut(), 0u);
    EXPECT_FALSE(badge->HasPendingStep());
}

TEST_F(AdIconTest, AQuickHideAndShowNeitherRemovesNorDoublesTheEffect) {
    AdIcon* badge = MakeBadge();
    badgeObject_->SetActive(true);
    Frames(1);
    ParticlePoolService* effect = badge->Effect();
    ASSERT_NE(effect, nullptr);
    badgeObject_->SetActive(false);
    badgeObject_->SetActive(true);
    Frames(3);
    // The same pointer together with a count of 1 rules out a second effect beside the first.
    EXPECT_EQ(badge->Effect(), effect);
    EXPECT_EQ(EffectsOut(), 1u);
}

TEST_F(AdIconTest, AStaticBadgeKeepsItsIconAndNeverTakesAnEffect) {
    AdIcon* badge = MakeBadge(true);
    badgeObject_->SetActive(true);
    Frames(2);
    badgeObject_->SetActive(false);
    Frames(2);
    EXPECT_TRUE(icon_->enabled());
    EXPECT_EQ(badge->Effect(), nullptr);
    // Stronger than a count of zero: a static badge does not even cause the pool to be created.
    EXPECT_EQ(Pool(), nullptr);
}

TEST_F(AdIconTest, ABadgeDestroyedWithAStepPendingStopsIt) {
    MakeBadge();
    badgeObject_->SetActive(true);
    engine::Object::DestroyImmediate(badgeObject_);  // freed now, the showing step still a frame away
    Frames(3);
    EXPECT_EQ(EffectsOut(), 0u);
    EXPECT_EQ(Pool(), nullptr);  // nothing was ever taken
}

// Destroying the button takes the badge and its effect with it, so the pool loses an instance that
// was not handed back. The next AddEffect must still deliver a live, active effect and not the
// destroyed one.
TEST_F(AdIconTest, ABadgeDestroyedWhileShowingTakesItsEffectAlongAndThePoolCarriesOn) {
    AdIcon* badge = MakeBadge();
    badgeObject_->SetActive(true);
    Frames(1);
    ASSERT_NE(badge->Effect(), nullptr);
    engine::Object::Destroy(button_);
    Frames(3);
    SceneObject* other = SceneObject::Create("Other", nullptr, true);
    ParticlePoolService* next = SceneObjectManager::Instance().AddEffect(AdIcon::kEffectPath, &other->transform(),
                                                                         false, false);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->sceneObject()->activeSelf());
}

}  // namespace
