// The tween service: ids and targets, recycling behind weak handles, capacity, safe mode, and the
// service's life across engines.
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/tween/TransformTweens.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Drives tweens through handles, ids and targets, then checks what the service still counts as
// active, what it has pooled and which callbacks ran. Handles are kept after their tweens end,
// because much of the behaviour under test is what a stale handle reports or refuses to do. Some
// tests call Tweens::Init or SetCapacity again on the running service and set other values before
// they finish. The last test stands outside the fixture, since it has to create and destroy
// engines of its own.
class TweenServiceTest : public TweenFixture {
protected:
    // Linear motion along X makes positions easy to predict: with a target of 100 over 1 s, three
    // frames of 1/30 s give 10.
    Tween Move(SceneObject* obj, float to, float duration = 1.0f) {
        return TransformTweens::LocalMove(&obj->transform(), glm::vec3(to, 0.0f, 0.0f), duration)
            .SetEase(Ease::Linear);
    }
    float X(SceneObject* obj) const { return obj->transform().localPosition().x; }
};

TEST_F(TweenServiceTest, KillAndCompleteByNumberOrTextIdReachOnlyTheirTweens) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    Tween ta = Move(a, 100.0f).SetId(int64_t{7});
    Tween tb = Move(b, 100.0f).SetId("ui_toast");
    // This id begins with the text of the one killed below, so its survival shows that ids are
    // matched whole and not by prefix.
    Tween tc = Move(c, 100.0f).SetId("ui_toast_other");
    Frames(3);
    EXPECT_EQ(Tweens::Kill("ui_toast"), 1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(int64_t{7}));
    // Completing also ends the tween, so its handle is inactive afterwards without a separate
    // kill.
    EXPECT_EQ(Tweens::Complete(int64_t{7}), 1);
    EXPECT_FLOAT_EQ(X(a), 100.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_NEAR(X(b), 10.0f, 0.01f);  // killed where it stood
    EXPECT_EQ(Tweens::Kill(int64_t{8}), 0);
    EXPECT_EQ(Tweens::Kill(TweenId{}), 0);  // an unset id names nothing
    EXPECT_TRUE(tc.IsActive());
}

TEST_F(TweenServiceTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    int completions = 0;
    Tween t =
        Move(object, 100.0f).SetId(int64_t{1}).OnComplete(engine::Owner::None(), [&] { ++completions; });
    Frames(2);
    // With true as the second argument, the tween is taken to its end and its completion runs
    // before it goes, where a plain kill leaves the value where it stood.
    EXPECT_EQ(Tweens::Kill(int64_t{1}, true), 1);
    EXPECT_FLOAT_EQ(X(object), 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, TargetOperationsReachEveryTweenOfThatObject) {
    SceneObject* other = SceneObject::Create("Other");
    Tween move = Move(object, 100.0f);
    Tween scale = TransformTweens::Scale(transform(), 2.0f, 1.0f);
    Tween elsewhere = Move(other, 100.0f);
    Frames(3);
    // The key is the transform that both tweens animate, so the move and the scale are found
    // together, and the other object's tween is left alone.
    EXPECT_EQ(Tweens::CompleteTarget(transform(), false), 2);
    EXPECT_FLOAT_EQ(X(object), 100.0f);
    EXPECT_FLOAT_EQ(transform()->localScale().x, 2.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(Tweens::KillTarget(&other->transform()), 1);
    EXPECT_FALSE(elsewhere.IsActive());
}

TEST_F(TweenServiceTest, RecycledTweensLeaveOldHandlesInactive) {
    Tween first = Move(object, 100.0f, 0.1f);
    Frames(3);  // finished and auto-killed: its object went back to the pool
    EXPECT_FALSE(first.IsActive());
    // Counted after the first tween has gone back, so handing its object out again must lower the
    // number by one.
    const size_t pooled = TweenService::Instance().pooled();
    Tween second = Move(object, 0.0f, 1.0f).SetId(int64_t{5});
    EXPECT_EQ(first.ref().slot, second.ref().slot);  // the same object, handed out again
    // Both handles name the same slot yet differ, so equality has to rest on more than the slot.
    // The same distinction keeps the two calls below from reaching the new tween.
    EXPECT_FALSE(first == second);
    first.Kill();      // must not reach the new tween on the reused object
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(TweenService::Instance().pooled(), pooled - 1);
}

TEST_F(TweenServiceTest, TheSameObjectServesAgainAfterAKill) {
    Tween first = Move(object, 100.0f);
    // Taken while the first tween is in use, so its return must raise the count by one.
    const size_t pooled = TweenService::Instance().pooled();
    const TweenCore* firstCore = first.core();
    first.Kill();
    EXPECT_EQ(TweenService::Instance().pooled(), pooled + 1);
    Tween second = Move(object, 50.0f);
    EXPECT_EQ(second.core(), firstCore);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // The recycled object carries nothing of its last use: no id, no callbacks, fresh timing.
    EXPECT_EQ(Tweens::Kill(TweenId{}), 0);
    // Half a second of a 1 s linear move to 50 gives 25; a time or duration left over from the
    // first use would show here.
    Frames(15);
    EXPECT_NEAR(X(object), 25.0f, 0.01f);
}

TEST_F(TweenServiceTest, WithoutRecyclingKilledTweensAreFreed) {
    TweenSettings settings;
    settings.recycleTweens = false;
    Tweens::Init(settings);
    const size_t pooled = TweenService::Instance().pooled();
    Move(object, 100.0f).Kill();
    // The count may fall, as Move can take an object from the pool, but the kill must not add one.
    EXPECT_LE(TweenService::Instance().pooled(), pooled);
    Tweens::Init(TweenSettings{});
}

TEST_F(TweenServiceTest, RunningPastTheCapacityRaisesItWithOneWarning) {
    Tweens::SetCapacity(3, 1);
    testsupport::LogCapture log;
    // The fourth tween is the one that passes the limit of 3; it is still accepted, and all four
    // stay active.
    for (int i = 0; i < 4; ++i) Move(SceneObject::Create("M"), 1.0f);
    // A fatal check, because the next line reads the first warning and must not run on an empty
    // list.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("more than 3 tweens"), std::string::npos);
    EXPECT_EQ(Tweens::ActiveTweens(), 4);
    Frames(1);
    EXPECT_EQ(Tweens::ActiveTweens(), 4);
    Tweens::SetCapacity(200, 50);
}

TEST_F(TweenServiceTest, ATweenWhoseObjectIsDestroyedIsKilledQuietly) {
    testsupport::LogCapture log;
    int callbacks = 0;
    SceneObject* doomed = SceneObject::Create("Doomed");
    Tween t = Move(doomed, 100.0f)
                  .OnComplete(engine::Owner::None(), [&] { ++callbacks; })
                  .OnKill(engine::Owner::None(), [&] { ++callbacks; });
    Frames(3);
    Object::DestroyImmediate(doomed);  // freed now: the tween must not touch it again
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(TweenServiceTest, ADeferredDestroyStopsTheTweenInTheSameFrame) {
    SceneObject* doomed = SceneObject::Create("Doomed");
    Tween t = Move(doomed, 100.0f);
    Frames(1);
    Object::Destroy(doomed);
    // Destroy only schedules the removal, so the object can still be read here; after the flush at
    // the end of the step it could not.
    const float before = X(doomed);
    int updates = 0;
    // Attached after the destroy request, so a count of zero proves that the following step did
    // not update the tween.
    t.OnUpdate(engine::Owner::None(), [&] { ++updates; });
    engine.Step(kFrame);  // the tween phase runs before the destroy flush
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(updates, 0);
    // The tween had moved the object before the request, so the stop is that of a running tween
    // and not of one that never began.
    EXPECT_GT(before, 0.0f);
}

TEST_F(TweenServiceTest, WithoutSafeModeALostTargetIsReportedButStillNeverTouched) {
    TweenSettings settings;
    settings.safeMode = false;
    Tweens::Init(settings);
    testsupport::LogCapture log;
    SceneObject* doomed = SceneObject::Create("Doomed");
    Tween t = Move(doomed, 100.0f);
    // The target is gone before the first step, so the service finds the loss when that step
    // reaches the tween, and logs one warning.
    Object::DestroyImmediate(doomed);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.warnings.size(), 1u);
    Tweens::Init(TweenSettings{});
}

TEST_F(TweenServiceTest, ATweenOnAFreeGetterAndSetterCanBeTiedToAnObject) {
    float value = 0.0f;
    SceneObject* owner = SceneObject::Create("Owner");
    // With no owner, the accessors alone give the service nothing to watch. SetTarget supplies an
    // object whose destruction ends the tween: the value stops at 5, half way to 10, while the
    // owner is gone.
    Tween t =
        Tweens::To<float>(
            engine::Owner::None(), [&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetTarget(owner);
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 0.01f);
    Object::DestroyImmediate(owner);
    Frames(3);
    EXPECT_NEAR(value, 5.0f, 0.01f);
    EXPECT_FALSE(t.IsActive());
}

// Callbacks have owners of their own, apart from the tween's target: an owner gone (or on its way
// out) before the moment comes leaves its callback uncalled while the tween goes on.
TEST_F(TweenServiceTest, CallbacksOfAGoneOwnerAreSkippedWhileTheTweenRuns) {
    // Runs once with the listener freed at once and once with its removal deferred, as a callback
    // must be skipped in both states.
    for (bool immediate : {true, false}) {
        int calls = 0;
        SceneObject* listener = SceneObject::Create("Listener");
        SceneObject* bystander = SceneObject::Create("Bystander");
        Tween t = Move(object, 10.0f, 0.5f)
                      .OnUpdate(listener, [&calls] { ++calls; })
                      .OnComplete(listener, [&calls] { ++calls; })
                      .OnKill(bystander, [&calls] { calls += 100; });
        Frames(2);
        const int before = calls;
        if (immediate) {
            Object::DestroyImmediate(listener);
        } else {
            Object::Destroy(listener);
        }
        // The tween lasts 0.5 s and two frames have run, so 30 more carry it well past its end and
        // through its automatic kill.
        Frames(30);
        EXPECT_EQ(calls, before + 100) << immediate;  // only the bystander's kill callback ran
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(X(object), 10.0f);
        // Destroyed only after the check, since a bystander gone earlier would have its kill
        // callback skipped as well.
        Object::DestroyImmediate(bystander);
    }
}

// A free getter and setter belong to their owner: the tween dies with it.
TEST_F(TweenServiceTest, FreeAccessorsStopWithTheirOwner) {
    float value = 0.0f;
    SceneObject* owner = SceneObject::Create("Owner");
    // The owner passed with the accessors does the work of a target here, so no SetTarget is
    // needed.
    Tween t = Tweens::To<float>(owner, [&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear);
    Frames(15);
    Object::Destroy(owner);
    Frames(3);
    EXPECT_NEAR(value, 5.0f, 0.01f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, TweensMadeByACallbackFirstMoveInTheNextFrame) {
    SceneObject* second = SceneObject::Create("Second");
    // A zero duration ends the first tween in its first step, so the second is created while the
    // service is still walking its tweens. It waits for the next frame, where 1/30 of the way to
    // 30 is 1.
    Move(object, 10.0f, 0.0f).OnComplete(engine::Owner::None(), [&] { Move(second, 30.0f, 1.0f); });
    Frames(1);
    EXPECT_FLOAT_EQ(X(object), 10.0f);
    EXPECT_FLOAT_EQ(X(second), 0.0f);
    Frames(1);
    EXPECT_NEAR(X(second), 1.0f, 0.01f);
}

TEST_F(TweenServiceTest, KillingOtherTweensFromACallbackDuringTheWalkIsSafe) {
    SceneObject* other = SceneObject::Create("Other");
    Tween victim = Move(other, 100.0f);
    // The callback kills an older tween and then everything, including the tween whose completion
    // is running, so the walk must cope with entries that end under it.
    Move(object, 10.0f, 0.0f).OnComplete(engine::Owner::None(), [&] {
        victim.Kill();
        Tweens::KillAll();
    });
    Frames(2);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

// Uses TEST without the fixture, which would keep an engine of its own alive throughout. The
// handle is declared outside the inner block so that it outlives the first engine and can be asked
// about its tween afterwards.
TEST(TweenServiceLifeTest, AnEngineGoingAwayKillsItsTweensQuietlyAndTheNextEngineRunsNewOnes) {
    testsupport::TempFolder folder;
    int kills = 0;
    Tween old;
    {
        Engine first{EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = folder.str()}};
        Tweens::Init(TweenSettings{});
        SceneObject* obj = SceneObject::Create("A");
        old = TransformTweens::LocalMove(&obj->transform(), glm::vec3(5.0f), 1.0f)
                  .OnKill(engine::Owner::None(), [&] { ++kills; });
        first.Step(1.0f / 30);
    }
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(kills, 0);
    // The static count can still be asked for while no engine exists.
    EXPECT_EQ(Tweens::ActiveTweens(), 0);

    Engine second{EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = folder.str()}};
    SceneObject* obj = SceneObject::Create("B");
    TransformTweens::LocalMove(&obj->transform(), glm::vec3(30.0f, 0, 0), 1.0f).SetEase(Ease::Linear);
    // One long step of 0.5 s is applied in full: half of 30 is 15. The second engine's tween runs
    // without another call to Tweens::Init.
    second.Step(0.5f);
    EXPECT_NEAR(obj->transform().localPosition().x, 15.0f, 0.01f);
}

}  // namespace
}  // namespace engine
