// Routines on components: first step inside StartRoutine, waits in frames and seconds, nested
// routines, and routines of destroyed or deactivated owners ending without resuming.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Drives coroutines owned by a component through Engine::Step and counts how often they resume.
// StartRoutine runs the body up to its first yield at once, and later steps resume it when its
// wait is over. Tests therefore expect one count from the start plus one for each finished wait.
// The counters and logs live in the test or component and are written through pointers, so they
// must stay valid while the engine is stepped.
constexpr float kStep = 1.0f / 30;

struct Host : Component {};

// Never ends by itself. The count goes up before each yield, so it equals the number of times the
// body has run, the first included. Yield(wait) makes a new value each round, leaving wait intact
// for the next.
Routine Counter(int* steps, Yield wait) {
    for (;;) {
        ++*steps;
        co_yield Yield(wait);
    }
}

Routine Inner(std::vector<int>* log) {
    log->push_back(10);
    co_yield nullptr;
    log->push_back(11);
}

// Yielding another routine holds this one until that one has ended, so 2 is logged after 11.
Routine Outer(std::vector<int>* log) {
    log->push_back(1);
    co_yield Inner(log);
    log->push_back(2);
}

class RoutineTest : public ::testing::Test {
protected:
    Engine engine_;
    // Members are initialised in the order they are declared, so engine_ already exists when this
    // object is created.
    Host* host_ = SceneObject::Create("Host")->AddComponent<Host>();
};
}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    int steps = 0;
    host_->StartRoutine(Counter(&steps, nullptr));
    EXPECT_EQ(steps, 1);
    engine_.Step(kStep);
    engine_.Step(kStep);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, WaitsCountFramesAndSeconds) {
    int byFrames = 0, bySeconds = 0;
    host_->StartRoutine(Counter(&byFrames, WaitForFrames{3}));
    host_->StartRoutine(Counter(&bySeconds, WaitForSeconds{0.5f}));
    for (int i = 0; i < 15; ++i) engine_.Step(kStep);  // 0.5 s
    // One run at the start plus 15 / 3 = 5 resumes makes 6. The half-second wait ends once in the
    // same 15 steps, which makes 2.
    EXPECT_EQ(byFrames, 6);
    EXPECT_EQ(bySeconds, 2);
}

TEST_F(RoutineTest, ZeroSecondWaitNeverResumesInTheSameFrame) {
    int steps = 0;
    host_->StartRoutine(Counter(&steps, WaitForSeconds{0.0f}));
    EXPECT_EQ(steps, 1);
    engine_.Step(kStep);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
    struct Starter : Component {
        int steps = 0;
        bool started = false;
        void Update() override {
            if (!started) StartRoutine(Counter(&steps, nullptr));
            started = true;
        }
    };
    auto* starter = SceneObject::Create("Starter")->AddComponent<Starter>();
    engine_.Step(kStep);
    EXPECT_EQ(starter->steps, 1);  // only the first step, inside StartRoutine
    engine_.Step(kStep);
    EXPECT_EQ(starter->steps, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> log;
    host_->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 10}));
    engine_.Step(kStep);
    // A single step is enough for both: Inner logs 11 and ends, and Outer goes on to log 2 in the
    // same frame.
    EXPECT_EQ(log, (std::vector<int>{1, 10, 11, 2}));
}

TEST_F(RoutineTest, DestroyedOrDeactivatedOwnerStopsItsRoutines) {
    int a = 0, b = 0;
    host_->StartRoutine(Counter(&a, nullptr));
    Host* other = SceneObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(Counter(&b, nullptr));
    host_->sceneObject()->SetActive(false);
    Object::DestroyImmediate(other->sceneObject());
    engine_.Step(kStep);
    // Both counts stay at their first run, whether the owner was deactivated or destroyed.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(engine_.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    struct SelfDestroy {
        static Routine Run(SceneObject* obj, int* after) {
            co_yield nullptr;
            Object::DestroyImmediate(obj);
            ++*after;  // the body goes on to its next yield; the scheduler then drops it
            co_yield nullptr;
            ++*after;
        }
    };
    int after = 0;
    Ref<SceneObject> ref(host_->sceneObject());
    host_->StartRoutine(SelfDestroy::Run(host_->sceneObject(), &after));
    engine_.Step(kStep);
    // The second step would raise the count to 2 if the routine were still scheduled.
    engine_.Step(kStep);
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    int steps = 0;
    host_->sceneObject()->SetActive(false);
    // A refused start returns 0 and the body does not run at all, not even up to its first yield.
    EXPECT_EQ(host_->StartRoutine(Counter(&steps, nullptr)), 0);
    EXPECT_EQ(steps, 0);
}
