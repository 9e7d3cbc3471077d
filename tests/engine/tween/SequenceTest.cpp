// Sequences: placement on the timeline (append, join, insert, intervals, callbacks), loops, kills by
// id with their children, and the rules of what may be placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/TransformTweens.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Builds sequences through the fluent interface, steps the fixture's engine by whole frames and
// reads back transforms, callback flags and logs to see which step was running at which time. The
// fixture's constructor has already started the engine and the tween service when the two scene
// objects here are created. Most checks rest on simple arithmetic, as the moves whose midpoints
// are measured use linear easing. Callbacks capture test locals by reference, so those locals must
// live as long as the sequence can still run.
class SequenceTest : public TweenFixture {
protected:
    SequenceTest() {
        bar = SceneObject::Create("Bar");
        group = SceneObject::Create("Group");
    }
    Transform* barT() const { return &bar->transform(); }
    float fade() const { return group->transform().localPosition().z; }  // stands in for an alpha

    // The toast's run: grow, hold, rise, then fade beside a last pause, and hide at 1.55 s.
    Sequence Toast(bool& hidden) {
        // The bar starts flat in Y, so the first step has something to grow, from 0 to 1.
        barT()->SetLocalScale({1, 0, 1});
        // Timeline: grow 0 to 0.3, hold to 0.8, rise to 1.3, then the interval and the joined fade
        // both cover 1.3 to 1.55. Join shares the start of the step placed just before it, so
        // moving it ahead of the last interval would put the fade beside the rise.
        return Tweens::NewSequence()
            .SetId("ui_toast")
            .Append(TransformTweens::ScaleAxis(barT(), TransformTweens::Axis::Y, 1.0f, 0.3f)
                        .SetEase(Ease::OutCubic))
            .AppendInterval(0.5f)
            .Append(TransformTweens::LocalMoveAxis(barT(), TransformTweens::Axis::Y, 200.0f, 0.5f)
                        .SetEase(Ease::Linear))
            .AppendInterval(0.25f)
            .Join(TransformTweens::LocalMoveAxis(&group->transform(), TransformTweens::Axis::Z, 1.0f, 0.25f)
                      .SetEase(Ease::Linear))
            .AppendCallback(engine::Owner::None(), [&hidden] { hidden = true; });
    }

    SceneObject* bar = nullptr;
    SceneObject* group = nullptr;
};

TEST_F(SequenceTest, PlacesEachStepAfterTheLastAndJoinsBesideIt) {
    bool hidden = false;
    Sequence seq = Toast(hidden);
    EXPECT_NEAR(seq.Duration(), 1.55, 1e-6);
    Frames(9);  // 0.3 s
    EXPECT_FLOAT_EQ(barT()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(barT()->localPosition().y, 0.0f);
    Frames(15);  // 0.8 s: the hold is over
    EXPECT_NEAR(barT()->localPosition().y, 0.0f, 1e-3f);
    Frames(9);  // 1.1 s
    // The rise began at 0.8 s, so 0.3 of its 0.5 s have passed: 60% of 200 is 120.
    EXPECT_NEAR(barT()->localPosition().y, 120.0f, 0.01f);
    Frames(6);  // 1.3 s: the rise is over, the last pause and the fade start together
    EXPECT_NEAR(barT()->localPosition().y, 200.0f, 0.01f);
    EXPECT_NEAR(fade(), 0.0f, 0.01f);
    Frames(3);  // 1.4 s
    // The fade began at 1.3 s: 0.1 of 0.25 s gives 0.4.
    EXPECT_NEAR(fade(), 0.4f, 0.01f);
    // Frames 46 and 47 fall on either side of 1.55 s, which pins the callback to the first step
    // that reaches its time.
    Frames(4);  // 1.533 s
    EXPECT_FALSE(hidden);
    Frames(1);  // 1.567 s
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(fade(), 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingBySequenceIdStopsItsChildrenAndSkipsItsCallbacks) {
    bool hidden = false;
    Sequence seq = Toast(hidden);
    Seconds(0.9f);
    // At 0.9 s the rise is a fifth done, near 40, so a child that went on running would show up as
    // a changed position.
    const float y = barT()->localPosition().y;
    // The count is 1 although the sequence holds several tweens: the children are not counted
    // apart from it.
    EXPECT_EQ(Tweens::Kill("ui_toast"), 1);
    EXPECT_FALSE(seq.IsActive());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(barT()->localPosition().y, y);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    EXPECT_EQ(Tweens::ActiveSequences(), 0);
}

TEST_F(SequenceTest, CompletingWithOrWithoutCallbacks) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        barT()->SetLocalPosition(glm::vec3(0.0f));
        bool hidden = false;
        // The returned handle is dropped on purpose of the test's reach: the sequence goes on
        // running and is found again by its id.
        Toast(hidden);
        Frames(2);
        // Only two frames have run, so completing has to carry steps that have not begun yet to
        // their ends: the rise to 200 and the fade to 1. The flag decides only whether the
        // callback at the end is run.
        EXPECT_EQ(Tweens::Complete("ui_toast", withCallbacks), 1);
        EXPECT_FLOAT_EQ(barT()->localPosition().y, 200.0f);
        EXPECT_FLOAT_EQ(fade(), 1.0f);
        EXPECT_EQ(hidden, withCallbacks);
    }
}

TEST_F(SequenceTest, NestedTweensReportWhenTheSequenceReachesThem) {
    std::vector<std::string> log;
    auto* rt = SceneObject::Create("Tip", nullptr, true)->rectTransform();
    rt->SetSizeDelta({0, 40});
    Sequence seq = Tweens::NewSequence();
    // In each round the joined scale lasts 0.25 s and outlasts the 0.2 s resize, and the appended
    // interval waits for the longer one. A round is therefore 1.25 s and two make 2.5 s; the
    // second round starts at 1.25 s.
    for (int n = 1; n <= 2; ++n) {
        seq.Append(
               RectTransformTweens::SizeDelta(rt, {100.0f * n, 40}, 0.2f)
                   .SetEase(Ease::Linear)
                   .OnPlay(engine::Owner::None(), [&log, n] { log.push_back("play" + std::to_string(n)); }))
            .Join(TransformTweens::Scale(barT(), 1.0f + n, 0.25f)
                      .OnComplete(engine::Owner::None(),
                                  [&log, n] { log.push_back("joined" + std::to_string(n)); }))
            .AppendInterval(1.0f);
    }
    EXPECT_NEAR(seq.Duration(), 2.5, 1e-6);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"play1"});
    // This ends just past 1.25 s, so the second resize has begun but its joined scale, due to end
    // at 1.5 s, has not finished.
    Seconds(1.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"play1", "joined1", "play2"}));
    Seconds(1.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"play1", "joined1", "play2", "joined2"}));
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 200.0f);
}

TEST_F(SequenceTest, InsertAndPrependPlaceByTime) {
    std::vector<std::string> log;
    // Before the prepend, "a" sits at 0, "inserted" at 0.25 and "b" at 0.5. Prepending 0.5 s
    // shifts them all, the inserted one too, to 0.5, 0.75 and 1.0, which the stops at 0.4, 0.6 and
    // 1.1 s tell apart.
    Tweens::NewSequence()
        .AppendCallback(engine::Owner::None(), [&] { log.push_back("a"); })
        .AppendInterval(0.5f)
        .AppendCallback(engine::Owner::None(), [&] { log.push_back("b"); })
        .InsertCallback(0.25f, engine::Owner::None(), [&] { log.push_back("inserted"); })
        .PrependInterval(0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(log.empty());
    Seconds(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "inserted", "b"}));
}

TEST_F(SequenceTest, ARestartingLoopPutsEveryChildBackAtItsStart) {
    int firstSteps = 0;
    Tweens::NewSequence()
        .Append(TransformTweens::LocalMoveAxis(barT(), TransformTweens::Axis::X, 10.0f, 1.0f)
                    .SetEase(Ease::Linear))
        .Append(TransformTweens::LocalMoveAxis(barT(), TransformTweens::Axis::Y, 10.0f, 1.0f)
                    .SetEase(Ease::Linear))
        .AppendCallback(engine::Owner::None(), [&] { ++firstSteps; })
        .SetLoops(2, LoopType::Restart);
    // One pass takes 2 s, so this is 0.5 s into the second: the X move is half way at 5, and the Y
    // move has not been reached again.
    Seconds(2.5f);
    EXPECT_NEAR(barT()->localPosition().x, 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(barT()->localPosition().y, 0.0f);  // the second move is back at its start
    EXPECT_EQ(firstSteps, 1);
    Seconds(1.5f);
    EXPECT_EQ(firstSteps, 2);
    EXPECT_FLOAT_EQ(barT()->localPosition().y, 10.0f);
}

TEST_F(SequenceTest, OnlyFreshRootTweensCanBePlacedAndNestedOnesAreRunByTheirSequence) {
    // Warnings add up over the whole test, so each expected size includes the refusals before it.
    testsupport::LogCapture log;
    Tween started = TransformTweens::Scale(barT(), 2.0f, 1.0f);
    // One frame is enough to start the tween, and a tween that has started is refused as a step.
    Frames(1);
    Sequence seq = Tweens::NewSequence().Append(started);
    EXPECT_FALSE(started.IsNested());
    EXPECT_EQ(log.warnings.size(), 1u);

    Tween child = TransformTweens::LocalMove(barT(), glm::vec3(9.0f), 1.0f);
    seq.Append(child);
    EXPECT_TRUE(child.IsNested());
    // The refused second placement leaves the child with its first sequence, which is why killing
    // that sequence at the end still takes it down.
    Tweens::NewSequence().Append(child);  // already placed
    EXPECT_EQ(log.warnings.size(), 2u);
    child.Kill();  // a nested tween is killed only with its sequence
    EXPECT_TRUE(child.IsActive());
    // Kill above and SetLoops here together add one warning to the count.
    child.SetLoops(3);
    EXPECT_EQ(log.warnings.size(), 3u);
    Frames(1);
    Tween late = TransformTweens::Scale(barT(), 1.0f, 1.0f);
    seq.Append(late);  // the sequence has started
    EXPECT_EQ(log.warnings.size(), 4u);
    // Killing the root reaches the child that ignored its own Kill.
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, AChildWhoseObjectIsDestroyedTakesTheSequenceDownQuietly) {
    bool called = false;
    SceneObject* doomed = SceneObject::Create("Doomed");
    Sequence seq = Tweens::NewSequence()
                       .Append(TransformTweens::LocalMove(&doomed->transform(), glm::vec3(5.0f), 1.0f))
                       .AppendCallback(engine::Owner::None(), [&] { called = true; })
                       .OnKill(engine::Owner::None(), [&] { called = true; });
    Frames(3);
    Object::DestroyImmediate(doomed);
    // The move had 0.9 s left and 40 frames last 1.33 s, so the callback would have come due had
    // the sequence survived. The shared flag also proves that the kill callback stayed silent.
    Frames(40);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, ASequenceWithOnlyCallbacksRunsThemInItsFirstStep) {
    int calls = 0;
    Tweens::NewSequence()
        .AppendCallback(engine::Owner::None(), [&] { ++calls; })
        .AppendCallback(engine::Owner::None(), [&] { ++calls; });
    // The sequence has no length, so a single step reaches both callbacks; the later frames show
    // they are not run again.
    Frames(1);
    EXPECT_EQ(calls, 2);
    Frames(3);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
