// One tween's timeline on the running engine: duration, delay, loops, time scale, pause, restart,
// and the order of its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "TweenFixture.h"

namespace engine {
namespace {

// Drives a single tween frame by frame and checks where it puts the object's local x and which
// callbacks have run by then. The tests start tweens through MoveX, chain settings onto the
// returned handle, advance the engine with Frames or Seconds and then read x(). Fifteen frames
// make half a second here, so a one-second linear move to 100 gains about 3.33 per frame.
// Callbacks capture test locals by reference, so those locals have to outlive the frames in which
// the tween can still call back.
class TweenTimingTest : public TweenFixture {
protected:
    float x() const { return transform()->localPosition().x; }
    // Linear easing makes position proportional to elapsed time, which lets the tests work out
    // expected values by hand.
    Tween MoveX(float to, float duration) {
        return TransformTweens::LocalMoveAxis(transform(), TransformTweens::Axis::X, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTimingTest, ALinearMoveIsHalfWayAtHalfTimeAndEndsExactlyAtItsEnd) {
    int completions = 0;
    Tween tween = MoveX(100.0f, 1.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsPlaying());
    Frames(15);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
    // Frame 29 of 30 is still short of the end, so a tween that finishes one frame early fails
    // here.
    Frames(14);
    EXPECT_LT(x(), 100.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(completions, 1);
    // Finished tweens are killed by default: the handle reads inactive and nothing runs twice.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, TheDefaultEaseIsOutQuad) {
    // No ease is set. OutQuad gives 1 - (1 - t)^2, which is 0.75 at half time, so x is 75 where a
    // linear move would show 50.
    TransformTweens::LocalMoveAxis(transform(), TransformTweens::Axis::X, 100.0f, 1.0f);
    Frames(15);
    EXPECT_NEAR(x(), 75.0f, 0.05f);
}

TEST_F(TweenTimingTest, TheStartValueIsReadWhenTheDelayEnds) {
    MoveX(100.0f, 1.0f).SetDelay(0.5f);
    // Ten of the delay's fifteen frames: the tween has not yet written to the transform.
    Frames(10);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    transform()->SetLocalPosition({40.0f, 0.0f, 0.0f});  // moved during the delay
    Frames(5);                                           // the delay is over: the tween starts from 40
    // Half of the way from 40 to 100 is 40 + 60 * 0.5 = 70. Had the start been read when the tween
    // was created, x would be 50.
    Seconds(0.5f);
    EXPECT_NEAR(x(), 70.0f, 0.1f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
}

TEST_F(TweenTimingTest, LoopKindsAtTheirMidpoints) {
    struct Case {
        LoopType type;
        float at1s2;  // 1.2 s into three loops of a 1 s tween from 0 to 100
        float at1s5;
        float atEnd;
    };
    // At 1.2 s the second loop is 0.2 done. Restart begins again at 0 and shows 20, Yoyo runs back
    // from 100 and shows 80, Incremental adds the finished loop and shows 100 + 20. Yoyo ends at
    // 100 because its third loop runs forward again.
    const Case cases[] = {{LoopType::Restart, 20.0f, 50.0f, 100.0f},
                          {LoopType::Yoyo, 80.0f, 50.0f, 100.0f},
                          {LoopType::Incremental, 120.0f, 150.0f, 300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The previous case leaves x at 100 or more, and a tween starts from the value it finds,
        // so the position is reset first.
        transform()->SetLocalPosition(glm::vec3(0.0f));
        int steps = 0;
        Tween tween =
            MoveX(100.0f, 1.0f).SetLoops(3, c.type).OnStepComplete(engine::Owner::None(), [&] { ++steps; });
        Frames(36);
        EXPECT_NEAR(x(), c.at1s2, 0.01f);
        Frames(9);
        EXPECT_NEAR(x(), c.at1s5, 0.01f);
        EXPECT_EQ(steps, 1);
        // 36 + 9 + 45 frames are the full 3 s; the last loop counts as a step too, hence three.
        Frames(45);
        EXPECT_NEAR(x(), c.atEnd, 0.01f);
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(tween.IsActive());
        tween.Kill();  // the callback refers to this iteration's counter
    }
}

TEST_F(TweenTimingTest, AnEndlessYoyoNeverCompletesUntilAskedAndThenEndsItsCurrentLoop) {
    bool completed = false;
    Tween tween = MoveX(-500.0f, 3.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(engine::Owner::None(), [&] {
        completed = true;
    });
    Seconds(60.0f + 1.5f);  // twenty loops and a half: on a forward pass again
    // 61.5 s / 3 s is 20.5 loops. Twenty finished loops are an even number, so the pass runs from
    // 0 towards -500 and is half way.
    EXPECT_NEAR(x(), -250.0f, 0.5f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    Seconds(3.0f);  // half way back
    EXPECT_NEAR(x(), -250.0f, 0.5f);
    // An endless tween has no last loop to jump to, so Complete goes to the end of the loop in
    // progress. On the way back that is the start value, 0, not -500.
    tween.Complete();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x(), 0.0f);  // the current loop was the way back
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, UnscaledTweensIgnoreTheTimeScale) {
    SceneObject* other = SceneObject::Create("Other");
    // Scale 0 stops scaled time, so the first tween stays at its start while the one with
    // SetUpdate(true) covers 15 frames.
    Time::SetTimeScale(0.0f);
    MoveX(100.0f, 1.0f);
    TransformTweens::LocalMoveAxis(&other->transform(), TransformTweens::Axis::X, 100.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Frames(15);
    // The scale is static state, so it is put back before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_NEAR(other->transform().localPosition().x, 50.0f, 0.01f);
}

TEST_F(TweenTimingTest, PauseHoldsThePlayheadAndPlayResumesWithOnPlay) {
    int plays = 0;
    Tween tween = MoveX(100.0f, 1.0f).OnPlay(engine::Owner::None(), [&] { ++plays; });
    Frames(6);
    // The first start counts as a play, so the counter is already 1 before the pause.
    EXPECT_EQ(plays, 1);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    const float held = x();
    Frames(20);
    EXPECT_FLOAT_EQ(x(), held);
    tween.Play();
    // OnPlay runs inside Play itself, with no frame in between.
    EXPECT_EQ(plays, 2);
    // 6 frames before the pause and 24 after it make the full 30; the 20 paused frames add
    // nothing.
    Frames(24);
    EXPECT_FLOAT_EQ(x(), 100.0f);
}

TEST_F(TweenTimingTest, RestartShowsTheStartValueAndRunsTheWholeTweenAgain) {
    // Without auto-kill the finished tween stays active, which is what lets the handle restart it.
    Tween tween = MoveX(100.0f, 1.0f).SetAutoKill(false);
    Frames(30);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());  // kept: no auto-kill
    tween.Restart();
    // Restart writes the start value at once, before any frame runs.
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(15);
    EXPECT_NEAR(x(), 50.0f, 0.01f);
}

TEST_F(TweenTimingTest, CallbacksRunInTheirOrder) {
    std::vector<std::string> log;
    MoveX(100.0f, 0.1f)
        .SetLoops(2, LoopType::Restart)
        .OnStart(engine::Owner::None(), [&] { log.push_back("start"); })
        .OnPlay(engine::Owner::None(), [&] { log.push_back("play"); })
        .OnStepComplete(engine::Owner::None(), [&] { log.push_back("step"); })
        .OnComplete(engine::Owner::None(), [&] { log.push_back("complete"); })
        .OnKill(engine::Owner::None(), [&] { log.push_back("kill"); });
    // Two loops of 0.1 s take six frames; ten leave room for the kill. The last loop reports its
    // step before the completion, and the kill comes last.
    Frames(10);
    const std::vector<std::string> expected = {"start", "play", "step", "step", "complete", "kill"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesAtItsFirstStepWithItsEndValue) {
    int completions = 0;
    MoveX(30.0f, 0.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    EXPECT_FLOAT_EQ(x(), 0.0f);  // nothing happens before the tween phase of a frame
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 30.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, ATweenKilledInItsOwnCallbackStopsThere) {
    // Declared ahead of the callback, which captures it by reference and so sees the handle
    // assigned below once frames run.
    Tween tween;
    int updates = 0;
    tween = MoveX(100.0f, 1.0f).OnUpdate(engine::Owner::None(), [&] {
        if (++updates == 3) tween.Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
    // Three frames are 0.1 s, so x is 10: a kill leaves the value where it is and does not jump to
    // the end.
    EXPECT_NEAR(x(), 10.0f, 0.01f);
}

TEST_F(TweenTimingTest, ACompleteAskedForInsideItsOwnCallbackRunsWhenTheStepIsOver) {
    Tween tween;
    int completions = 0;
    tween = MoveX(100.0f, 1.0f)
                .OnUpdate(engine::Owner::None(), [&] { tween.Complete(); })
                .OnComplete(engine::Owner::None(), [&] { ++completions; });
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, CompleteWithoutCallbacksPutsTheEndValueSilently) {
    int completions = 0;
    Tween tween = MoveX(100.0f, 1.0f).OnComplete(engine::Owner::None(), [&] { ++completions; });
    Frames(3);
    // Passing false skips OnComplete, but the end value is still written and the tween is still
    // killed.
    tween.Complete(false);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine
