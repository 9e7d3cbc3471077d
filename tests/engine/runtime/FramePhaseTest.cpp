// The order of the phases of Engine::Step, the end-of-frame destroy flush, and the rule for phase hooks
// added or removed during their own phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;
std::vector<std::string> gLog;

// Logs every per-frame hook it gets; in its first Update it destroys its own object (deferred).
class PhaseProbe : public Component {
public:
    bool destroyInUpdate = false;

protected:
    void Start() override { gLog.push_back("Start"); }
    void Update() override {
        gLog.push_back("Update");
        if (destroyInUpdate) Object::Destroy(sceneObject());
    }
    void LateUpdate() override { gLog.push_back("LateUpdate"); }
    void OnDestroy() override { gLog.push_back("flush"); }
};

class RoutineProbe : public Component {
public:
    Routine Every() {
        for (;;) {
            co_yield nullptr;
            gLog.push_back("routine");
        }
    }
};

// In its OnDestroy, destroys (deferred) the objects it names; records its own name.
class ChainLink : public Component {
public:
    std::string tag;
    std::vector<Ref<SceneObject>> next;

protected:
    void OnDestroy() override {
        gLog.push_back(tag);
        for (const auto& n : next) Object::Destroy(n.Get());
    }
};

class FramePhaseTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void HookAll() {
        engine_.AddPhaseHook(Engine::Phase::Input, [] { gLog.push_back("input"); });
        engine_.AddPhaseHook(Engine::Phase::LateUpdate, [] { gLog.push_back("late hooks"); });
        engine_.AddPhaseHook(Engine::Phase::Tweens, [] { gLog.push_back("tweens"); });
        engine_.AddPhaseHook(Engine::Phase::Render, [] { gLog.push_back("render"); });
    }
    Engine engine_;
};
}  // namespace

TEST_F(FramePhaseTest, StepRunsThePhasesInOrder) {
    HookAll();
    SceneObject* obj = SceneObject::Create("Probe");
    obj->AddComponent<PhaseProbe>()->destroyInUpdate = true;
    auto* routines = SceneObject::Create("Routines")->AddComponent<RoutineProbe>();
    routines->StartRoutine(routines->Every());
    engine_.Step(kStep);
    EXPECT_EQ(gLog, (std::vector<std::string>{"input", "Start", "Update", "routine", "LateUpdate",
                                              "late hooks", "tweens", "flush", "render"}));
}

// Input sources queue what the Input phase takes, so they run first however late they were added.
TEST_F(FramePhaseTest, InputSourcesRunBeforeInputWhateverTheOrderOfAdding) {
    HookAll();
    engine_.AddPhaseHook(Engine::Phase::InputSources, [] { gLog.push_back("input sources"); });
    engine_.Step(kStep);
    EXPECT_EQ(gLog, (std::vector<std::string>{"input sources", "input", "late hooks", "tweens", "render"}));
}

// Destroys asked for from OnDestroy during the flush go in the same flush, however deep the chain.
TEST_F(FramePhaseTest, DestroysQueuedInsideOnDestroyAreFlushedInTheSameFrame) {
    HookAll();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    auto* la = a->AddComponent<ChainLink>();
    auto* lb = b->AddComponent<ChainLink>();
    c->AddComponent<ChainLink>()->tag = "c";
    la->tag = "a";
    la->next = {b};
    lb->tag = "b";
    lb->next = {c};
    const Ref<SceneObject> ra(a), rb(b), rc(c);
    Object::Destroy(a);
    engine_.Step(kStep);
    EXPECT_EQ(gLog, (std::vector<std::string>{"input", "late hooks", "tweens", "a", "b", "c", "render"}));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
}

// Between Destroy and the flush the object is still allocated, but every owner check reads it as gone.
TEST_F(FramePhaseTest, AnObjectBeingDestroyedReadsAsNullToDelegatesUntilItIsFreed) {
    SceneObject* obj = SceneObject::Create("Doomed");
    auto* probe = obj->AddComponent<PhaseProbe>();
    int calls = 0;
    const Action fromComponent = Action::FromLambda([&calls] { ++calls; }, probe);
    const Action fromObject = Action::FromLambda([&calls] { ++calls; }, obj);
    const Ref<PhaseProbe> ref(probe);
    Object::Destroy(obj);
    EXPECT_TRUE(ref);  // freed only at the flush
    EXPECT_TRUE(fromComponent.IsNull());
    EXPECT_TRUE(fromObject.IsNull());
    EXPECT_FALSE(fromComponent.InvokeIfAlive());
    engine_.Step(kStep);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, 0);
}

// Like the frame list: a hook added during its own phase first runs in the next frame; a hook removed
// during its phase is not run by it.
TEST_F(FramePhaseTest, PhaseHookAddedDuringItsPhaseRunsFromTheNextFrame) {
    int late = 0;
    int added = 0;
    engine_.AddPhaseHook(Engine::Phase::Tweens, [&] {
        if (added++ == 0) engine_.AddPhaseHook(Engine::Phase::Tweens, [&late] { ++late; });
    });
    engine_.Step(kStep);
    EXPECT_EQ(late, 0);
    engine_.Step(kStep);
    EXPECT_EQ(late, 1);
}

TEST_F(FramePhaseTest, PhaseHookRemovedDuringItsPhaseDoesNotRun) {
    int second = 0;
    int secondId = 0;
    engine_.AddPhaseHook(Engine::Phase::Render, [&] { engine_.RemovePhaseHook(secondId); });
    secondId = engine_.AddPhaseHook(Engine::Phase::Render, [&second] { ++second; });
    engine_.Step(kStep);
    engine_.Step(kStep);
    EXPECT_EQ(second, 0);
}
