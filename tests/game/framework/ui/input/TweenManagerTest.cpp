// The frame-driven fill tweens: linear fill over frame time, the newest tween of an image as the one
// that queries and controls reach, and images that go away.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "framework/ui/input/TweenManager.h"
#include "support/TempFolder.h"

namespace {

using PEngine::TweenManager;

// These tests drive fill tweens by stepping a real engine frame by frame, then read the image's
// fill amount and the manager's tween count. The fixture owns the engine and one image; the
// manager is reached through its static instance. A tween is started by a call on the manager,
// moves only when Seconds steps frames, and reports its end through an optional completion action.
// Where several tweens share an image, pause and kill act on the newest, and the rest keep
// running.
class TweenManagerTest : public ::testing::Test {
protected:
    // This runs in the constructor body, after the members are set up, so engine_ already exists
    // when the object is created.
    TweenManagerTest() { image = engine::SceneObject::Create("Bar", nullptr, true)->AddComponent<engine::Image>(); }
    // Frames of 0.125 s keep the timer sums exact.
    void Seconds(float s) {
        // The cast drops a partial frame: 1.0 s gives 8 steps, while 0.3 s would give 2 and stop
        // at 0.25 s. Pass multiples of 0.125.
        for (int i = 0; i < static_cast<int>(s / 0.125f); ++i) engine_.Step(0.125f);
    }
    TweenManager& manager() { return *TweenManager::Instance(); }

    // Must stay declared before engine_: members are built in declaration order, and the engine's
    // options read this folder's path. Destruction runs in reverse, so the engine goes first.
    testsupport::TempFolder folder_;
    engine::Engine engine_{engine::EngineOptions{.dataDir = folder_.str()}};
    engine::Image* image = nullptr;
};

TEST_F(TweenManagerTest, FillsLinearlyOverFrameTimeAndCompletesOnce) {
    image->SetFillAmount(0.0f);
    int completions = 0;
    manager().DOFillAmount(image, 1.0f, 2.0f,
                           engine::Action::FromLambda([&] { ++completions; }, engine::Owner::None()));
    EXPECT_TRUE(manager().IsTweening(image));
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager().IsTweening(image));
    EXPECT_EQ(manager().TweenCount(), 0u);
}

// The newer tween is killed at 0.5 s with the flag set, so its completion runs at once. The older
// one needs 1 s in all and reaches 0 after the second half second.
TEST_F(TweenManagerTest, KillReachesOnlyTheNewestTweenOfTheImageAndLeavesItsFill) {
    image->SetFillAmount(1.0f);
    int oldDone = 0, newDone = 0;
    manager().DOFillAmount(image, 0.0f, 1.0f,
                           engine::Action::FromLambda([&] { ++oldDone; }, engine::Owner::None()));
    manager().DOFillAmount(image, 0.5f, 4.0f,
                           engine::Action::FromLambda([&] { ++newDone; }, engine::Owner::None()));
    Seconds(0.5f);
    manager().KillTween(image, true);
    EXPECT_EQ(newDone, 1);
    EXPECT_EQ(oldDone, 0);
    EXPECT_EQ(manager().TweenCount(), 1u);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);  // the older tween went on and finished
    EXPECT_EQ(oldDone, 1);
}

// A quarter of the 1 s tween runs before the pause. The paused second adds nothing, so 0.75 s more
// is exactly what is left after resuming.
TEST_F(TweenManagerTest, PauseHoldsTheNewestTween) {
    image->SetFillAmount(0.0f);
    manager().DOFillAmount(image, 1.0f, 1.0f);
    Seconds(0.25f);
    manager().PauseTween(image, true);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_TRUE(manager().IsTweening(image));
    manager().PauseTween(image, false);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

// The completion changes the tween list while the manager is still stepping it. The tween started
// there does not advance in that same frame: the fill is still 1 afterwards, and two further
// frames bring it to 0.
TEST_F(TweenManagerTest, ACompletionMayStartAndKillTweensDuringTheWalk) {
    image->SetFillAmount(0.0f);
    auto* other = engine::SceneObject::Create("Other", nullptr, true)->AddComponent<engine::Image>();
    manager().DOFillAmount(other, 1.0f, 10.0f);
    manager().DOFillAmount(image, 1.0f, 0.125f,
                           engine::Action::FromLambda(
                               [&] {
                                   manager().KillTween(other, false);
                                   manager().DOFillAmount(image, 0.0f, 0.25f);
                               },
                               engine::Owner::None()));
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(manager().TweenCount(), 1u);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(manager().TweenCount(), 0u);
}

TEST_F(TweenManagerTest, ATweenOfADestroyedImageEndsWithoutTouchingIt) {
    int completions = 0;
    manager().DOFillAmount(image, 1.0f, 1.0f,
                           engine::Action::FromLambda([&] { ++completions; }, engine::Owner::None()));
    // From here the image pointer dangles, so the test may look only at the manager and the
    // counter.
    engine::Object::DestroyImmediate(image->sceneObject());
    Seconds(0.25f);
    EXPECT_EQ(manager().TweenCount(), 0u);
    EXPECT_EQ(completions, 0);
}

}  // namespace
