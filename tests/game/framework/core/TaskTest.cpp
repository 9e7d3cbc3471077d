// Tasks: stop during a wait, normal end, pause, double stepping, delayed actions, cached waits, and
// owners: a task (or delayed action) whose owner is gone ends without resuming.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/core/TaskManager.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;

// Never ends by itself. Each step adds one before yielding, so the count equals the number of
// times the routine was stepped, including the first step made inside CreateTask.
Routine FrameCounter(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

Routine WaitThenMark(bool* reached, float seconds) {
    co_yield WaitForSeconds{seconds};
    *reached = true;
}

// Ends on its second step: one inside CreateTask and one in the first frame after it.
Routine TwoFrames(int* steps) {
    ++*steps;
    co_yield nullptr;
    ++*steps;
}

// Keeps one entry per call, so a repeated or missing Finished shows up as well as a wrong flag:
// true for a stopped task, false for one that ran to its end.
struct FinishLog {
    std::vector<bool> calls;
    void OnFinished(bool stopped) { calls.push_back(stopped); }
};

class TaskTest : public ::testing::Test {
protected:
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    Engine engine_;
    // Must come after engine_, since Instance makes a scene object when there is no manager yet.
    TaskManager* tm_ = TaskManager::Instance();
    FinishLog finish_;
};
}  // namespace

TEST_F(TaskTest, StopDuringAWaitFinishesAtOnceAndNeverResumes) {
    bool reached = false;
    TaskPtr task = tm_->CreateTask(Owner::None(), WaitThenMark(&reached, 5.0f));
    task->Finished = Task::FinishedCallback::Bind<&FinishLog::OnFinished>(&finish_, engine::Owner::None());
    // One second of the five, so the stop falls in the middle of the wait.
    StepFrames(30);
    task->Stop();
    // Finished is called inside Stop itself; no frame has run in between.
    EXPECT_EQ(finish_.calls, std::vector<bool>{true});
    // Together with the first 30 frames this makes over 7 s, well past the end of the wait.
    StepFrames(200);
    EXPECT_FALSE(reached);
    EXPECT_EQ(finish_.calls, std::vector<bool>{true});
}

TEST_F(TaskTest, NormalEndReportsFalseAndIsPrunedNextFrame) {
    int steps = 0;
    TaskPtr task = tm_->CreateTask(Owner::None(), TwoFrames(&steps));
    task->Finished = Task::FinishedCallback::Bind<&FinishLog::OnFinished>(&finish_, engine::Owner::None());
    EXPECT_EQ(tm_->TaskCount(), 1u);
    StepFrames(1);
    // The task has ended but the manager still counts it; the next frame removes it.
    EXPECT_TRUE(task->Stoped());
    EXPECT_FALSE(task->Running());
    EXPECT_EQ(finish_.calls, std::vector<bool>{false});
    StepFrames(1);
    EXPECT_EQ(tm_->TaskCount(), 0u);
}

TEST_F(TaskTest, PauseHoldsTheRoutineAndUnpauseContinues) {
    int steps = 0;
    TaskPtr task = tm_->CreateTask(Owner::None(), FrameCounter(&steps));
    task->Pause();
    StepFrames(10);
    // The one step is the one CreateTask made before the pause.
    EXPECT_EQ(steps, 1);
    task->Unpause();
    StepFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(TaskTest, StartingARunningTaskStepsItTwice) {
    int steps = 0;
    TaskPtr task = tm_->CreateTask(Owner::None(), FrameCounter(&steps));
    // The task was already started by CreateTask, so this steps it once more at once and puts it
    // in line a second time: each later frame then steps it twice, from 2 to 4.
    task->Start();
    EXPECT_EQ(steps, 2);
    StepFrames(1);
    EXPECT_EQ(steps, 4);
}

TEST_F(TaskTest, RoutineEndingInItsFirstStepEndsInsideCreate) {
    struct Nothing {
        static Routine Run() { co_return; }
    };
    TaskPtr task = tm_->CreateTask(Owner::None(), Nothing::Run());
    EXPECT_TRUE(task->Stoped());
    // Set too late: the routine ended inside CreateTask, and Finished isn't called afterwards for
    // an end already past.
    task->Finished = Task::FinishedCallback::Bind<&FinishLog::OnFinished>(&finish_, engine::Owner::None());
    StepFrames(2);
    EXPECT_TRUE(finish_.calls.empty());
}

TEST_F(TaskTest, DelayedActionWithZeroDelayRunsAfterOneFrame) {
    int hits = 0;
    engine_.Step(kStep);  // establish a frame time
    tm_->CreateTask(0.0f, Action::FromLambda([&hits] { ++hits; }, engine::Owner::None()));
    // Even with no delay the action doesn't run inside CreateTask.
    EXPECT_EQ(hits, 0);
    StepFrames(1);
    EXPECT_EQ(hits, 1);
}

TEST_F(TaskTest, CachedWaitsAreSharedPerCount) {
    const WaitForSeconds& a = tm_->GetWaitForIntSeconds(5);
    const WaitForSeconds& b = tm_->GetWaitForIntSeconds(5);
    EXPECT_EQ(&a, &b);
    // The count is in tenths of a second: 5 gives 0.5 s.
    EXPECT_FLOAT_EQ(a.seconds, 0.5f);
    EXPECT_NE(&a, &tm_->GetWaitForIntSeconds(6));
}

TEST_F(TaskTest, StopAllTaskSparesExemptTasks) {
    int kept = 0, killed = 0;
    // The last argument exempts the task from StopAllTask; the one before it is the same for both,
    // and both take their first step at once.
    TaskPtr keep = tm_->CreateTask(Owner::None(), FrameCounter(&kept), true, true);
    TaskPtr kill = tm_->CreateTask(Owner::None(), FrameCounter(&killed), true, false);
    tm_->StopAllTask();
    StepFrames(3);
    EXPECT_TRUE(keep->Running());
    EXPECT_TRUE(kill->Stoped());
    // One step at creation and three in the frames; the other task keeps only its creation step.
    EXPECT_EQ(kept, 4);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tm_->TaskCount(), 1u);
}

namespace {
// A component whose member routine touches the component at every step.
class Stepper : public engine::Component {
public:
    int* steps = nullptr;
    // The routine uses this at every step but doesn't keep the component alive, so the task must
    // be given the component as owner.
    Routine Count() {
        for (;;) {
            ++mine_;
            ++*steps;
            co_yield nullptr;
        }
    }

private:
    int mine_ = 0;
};
}  // namespace

// The owner of a task over a member routine goes (at once, or by a Destroy still pending): the task
// stops at its next step without resuming the routine, and reports Finished(true) once.
TEST_F(TaskTest, TaskOfAGoneOwnerStopsWithoutResuming) {
    // First the whole object is freed on the spot, then only the component is destroyed, with the
    // destroy pending until a frame.
    for (bool immediate : {true, false}) {
        finish_.calls.clear();
        int steps = 0;
        auto* stepper = SceneObject::Create("Stepper")->AddComponent<Stepper>();
        stepper->steps = &steps;
        TaskPtr task = tm_->CreateTask(stepper, stepper->Count());
        task->Finished = Task::FinishedCallback::Bind<&FinishLog::OnFinished>(&finish_, Owner::None());
        StepFrames(2);
        // One step at creation plus two frames.
        EXPECT_EQ(steps, 3);
        if (immediate) {
            Object::DestroyImmediate(stepper->sceneObject());
        } else {
            Object::Destroy(stepper);
        }
        StepFrames(3);
        EXPECT_EQ(steps, 3) << immediate;
        EXPECT_TRUE(task->Stoped()) << immediate;
        EXPECT_EQ(finish_.calls, std::vector<bool>{true}) << immediate;
        EXPECT_EQ(tm_->TaskCount(), 0u) << immediate;
    }
}

// A delayed action belongs to the action's owner: gone before the delay ends, nothing runs.
TEST_F(TaskTest, DelayedActionOfAGoneOwnerNeverRuns) {
    int hits = 0;
    auto* owner = SceneObject::Create("Owner")->AddComponent<Stepper>();
    engine_.Step(kStep);
    // The delay is 15 frames and 30 are run, so the action would have had its time. The owner is
    // given to the action, not to CreateTask.
    TaskPtr task = tm_->CreateTask(0.5f, Action::FromLambda([&hits] { ++hits; }, owner));
    Object::Destroy(owner->sceneObject());
    StepFrames(30);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(task->Stoped());
}

TEST_F(TaskTest, WrapperRunsOnlyWhileTheTasksOwnerLives) {
    int steps = 0, wrapped = 0;
    auto* owner = SceneObject::Create("Owner")->AddComponent<Stepper>();
    owner->steps = &steps;
    TaskPtr task = tm_->CreateTask(owner, owner->Count());
    // The wrapper's routine names no owner of its own; it is tied to the task passed in and so to
    // that task's owner.
    tm_->CreateWrapper(task, FrameCounter(&wrapped));
    StepFrames(2);
    EXPECT_EQ(wrapped, 3);
    Object::DestroyImmediate(owner->sceneObject());
    StepFrames(3);
    // Still the 3 steps from before, one at creation and two in frames: the wrapper stopped along
    // with the task it wraps.
    EXPECT_EQ(wrapped, 3);
    EXPECT_EQ(steps, 3);
}
