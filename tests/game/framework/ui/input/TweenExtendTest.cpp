// The tween shortcuts: every tween carries the id of its target's transform, so kills and completes
// reach all tweens of one scene object whichever component they animate.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/input/TweenExtend.h"
#include "support/TempFolder.h"

namespace {

using engine::Ease;
using engine::SceneObject;

// Starts tweens on several components of one object, advances them by fixed frames of 1/30 second,
// and then kills or completes them through one of those components. The number returned by each
// kill or complete shows how many tweens the shared id reached, and the values left on the
// components show where they stopped. Linear easing is used where a value halfway is checked, so
// that it can be worked out from the frame count.
class TweenExtendTest : public ::testing::Test {
protected:
    // The engine member is complete before this body runs. Image, text and group sit on the same
    // object and so share one transform.
    TweenExtendTest() {
        engine::Tweens::Init(engine::TweenSettings{});
        panel = SceneObject::Create("Panel", nullptr, true);
        image = panel->AddComponent<engine::Image>();
        text = panel->AddComponent<engine::Text>();
        group = panel->AddComponent<engine::CanvasGroup>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 30);
    }
    engine::RectTransform* rect() const { return panel->rectTransform(); }

    testsupport::TempFolder folder_;
    engine::Engine engine_{engine::EngineOptions{.dataDir = folder_.str()}};
    SceneObject* panel = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(TweenExtendTest, ImagesTextsAndGroupsAreTaggedWithTheirTransform) {
    const int64_t id = panel->transform().GetInstanceID();
    EXPECT_EQ(TweenExtend::TweenIdOf(image), id);
    EXPECT_EQ(TweenExtend::TweenIdOf(text), id);
    EXPECT_EQ(TweenExtend::TweenIdOf(group), id);
    EXPECT_EQ(TweenExtend::TweenIdOf(rect()), id);
    TweenExtend::DOFadeEx(image, 0.0f, 1.0f);
    TweenExtend::DOColorEx(text, engine::Color::Black(), 1.0f);
    TweenExtend::DOFadeEx(group, 0.0f, 1.0f);
    TweenExtend::DOFillAmountEx(image, 0.0f, 1.0f);
    TweenExtend::DOTextEx(text, "abc", 1.0f);
    // Five tweens were started on three components; one tagged with another id would lower this
    // count.
    EXPECT_EQ(engine::Tweens::Kill(id), 5);
}

// Fifteen frames are half of the one-second tweens: the move stands at 300 * 0.5 = 150 and the
// alpha at 1 - 0.5. The 15 frames after the kill would finish both if they were still running.
// Position and colour are reset on each pass because the previous one left them halfway.
TEST_F(TweenExtendTest, KillingThroughAnyComponentStopsTheMoveAndTheFadeOfTheObject) {
    for (const engine::Component* through : std::initializer_list<const engine::Component*>{rect(), image}) {
        rect()->SetAnchoredPosition({0, 0});
        image->SetColor({1, 1, 1, 1});
        engine::Tween move = TweenExtend::DOAnchorPosEx(rect(), {300, 0}, 1.0f).SetEase(Ease::Linear);
        engine::Tween fade = TweenExtend::DOFadeEx(image, 0.0f, 1.0f).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_EQ(TweenExtend::DOKillEx(through), 2);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(fade.IsActive());
        Frames(15);
        EXPECT_NEAR(rect()->anchoredPosition().x, 150.0f, 0.01f);
        EXPECT_NEAR(image->color().a, 0.5f, 0.01f);
    }
}

// Six frames are 0.2 seconds, so the linear fade from 1 to 0 stops at 0.8. The second fade has no
// easing set, so only its end is checked: passing true puts the alpha at 0.3 at once.
TEST_F(TweenExtendTest, AGroupFadeKilledStopsAtOnceOrJumpsToItsEnd) {
    group->alpha = 1.0f;
    TweenExtend::DOFadeEx(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(6);
    TweenExtend::DOKillEx(group);
    EXPECT_NEAR(group->alpha, 0.8f, 0.01f);
    TweenExtend::DOFadeEx(group, 0.3f, 1.0f);
    Frames(3);
    TweenExtend::DOKillEx(group, true);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
}

// Two frames are far short of either duration, so the end values can only come from completing.
// With false, both tweens finish but the counter stays 0. Those two are then gone, so the later
// call counts just the new tween, and with true its callback runs.
TEST_F(TweenExtendTest, CompletingWithoutCallbacksPutsEndValuesAndRunsNoCompletion) {
    int completions = 0;
    engine::Transform* t = &panel->transform();
    TweenExtend::DOLocalMoveYEx(t, -500.0f, 3.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    TweenExtend::DOScaleEx(t, 1.2f, 1.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    Frames(2);
    EXPECT_EQ(TweenExtend::DOCompletedEx(t, false), 2);
    EXPECT_FLOAT_EQ(t->localPosition().y, -500.0f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.2f);
    EXPECT_EQ(completions, 0);
    TweenExtend::DOScaleZEx(t, 1.1f, 1.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    EXPECT_EQ(TweenExtend::DOCompletedEx(t, true), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenExtendTest, OtherObjectsKeepTheirTweens) {
    SceneObject* other = SceneObject::Create("Other", nullptr, true);
    engine::Tween mine = TweenExtend::DOScaleEx(&panel->transform(), 2.0f, 1.0f);
    engine::Tween theirs = TweenExtend::DOScaleEx(&other->transform(), 2.0f, 1.0f);
    // The kill goes through the image though the tween scales the transform; the other panel has a
    // transform of its own and so another id.
    TweenExtend::DOKillEx(image);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

TEST_F(TweenExtendTest, NullTargetsStartNothing) {
    // The returned tween must accept the chained calls even though it drives nothing.
    engine::Tween t = TweenExtend::DOMoveEx(nullptr, glm::vec3(1.0f), 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    EXPECT_FALSE(t.IsActive());
    // The cast chooses between the image and the group overload, which a bare null would leave
    // ambiguous.
    EXPECT_FALSE(TweenExtend::DOFadeEx(static_cast<engine::Image*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_EQ(TweenExtend::DOKillEx(nullptr), 0);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
}

// Sixteen frames are about 0.53 seconds, just past the 0.5-second shake, which must return to its
// starting point at y = -80. The path then takes 30 frames for its one second and ends at y = 0;
// the tolerance absorbs the rounding of the summed frame times. The panel has no parent, so local
// and world positions agree.
TEST_F(TweenExtendTest, ShakesAndPathsSettleOnTheirEnds) {
    engine::Transform* t = &panel->transform();
    t->SetLocalPosition({0, -80, 0});
    TweenExtend::DOShakePositionEx(t, 0.5f, 10.0f, 20, 90.0f, false, true);
    Frames(16);
    EXPECT_NEAR(t->localPosition().y, -80.0f, 1e-3f);
    TweenExtend::DOPathEx(t, {glm::vec3(10, -80, 0), glm::vec3(10, 0, 0)}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-3f);
}

}  // namespace
