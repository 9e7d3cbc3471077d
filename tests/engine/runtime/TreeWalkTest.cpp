// Walks of the scene tree that run hooks: activation and destroy walk snapshots of handles, so hooks
// that destroy or move objects neither skip a sibling nor free what a running walk still holds; an
// immediate destroy of a busy object falls back to Destroy with an error naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;

// Counts its hooks; an optional action runs inside OnEnable or OnDestroy.
class Hooks : public Component {
public:
    int awakes = 0, enables = 0, updates = 0, destroys = 0;
    std::function<void(Hooks&)> onEnable;
    std::function<void(Hooks&)> onDestroy;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable(*this);
    }
    void Update() override { ++updates; }
    void OnDestroy() override {
        ++destroys;
        if (onDestroy) onDestroy(*this);
    }
};

bool MentionsDestroy(const std::vector<std::string>& errors) {
    for (const auto& e : errors) {
        if (e.find("busy") != std::string::npos && e.find("use Destroy") != std::string::npos) return true;
    }
    return false;
}

class TreeWalkTest : public ::testing::Test {
protected:
    // An inactive panel with three children, each carrying Hooks.
    void BuildPanel() {
        panel_ = SceneObject::Create("Panel");
        panel_->SetActive(false);
        for (const char* name : {"first", "second", "third"}) {
            SceneObject* child = SceneObject::Create(name, panel_);
            hooks_.push_back(child->AddComponent<Hooks>());
            refs_.emplace_back(hooks_.back());
        }
    }
    Engine engine_;
    SceneObject* panel_ = nullptr;
    std::vector<Hooks*> hooks_;
    std::vector<Ref<Hooks>> refs_;
};
}  // namespace

// The first child destroys itself at once in OnEnable (its object, or just the component): the next
// sibling still gets Awake, OnEnable and Update.
TEST_F(TreeWalkTest, ChildDestroyingItselfInOnEnableLeavesTheNextSiblingWoken) {
    for (bool wholeObject : {true, false}) {
        hooks_.clear();
        refs_.clear();
        BuildPanel();
        hooks_[0]->onEnable = [wholeObject](Hooks& self) {
            if (wholeObject) {
                Object::DestroyImmediate(self.sceneObject());
            } else {
                Object::DestroyImmediate(&self);
            }
        };
        testsupport::LogCapture log;
        panel_->SetActive(true);
        engine_.Step(kStep);
        EXPECT_FALSE(refs_[0]) << wholeObject;
        ASSERT_TRUE(refs_[1]);
        EXPECT_EQ(hooks_[1]->awakes, 1) << wholeObject;
        EXPECT_EQ(hooks_[1]->enables, 1) << wholeObject;
        EXPECT_EQ(hooks_[1]->updates, 1) << wholeObject;
        EXPECT_EQ(hooks_[2]->updates, 1) << wholeObject;
        // The object was busy in its own activation: refused at once, destroyed at the end of the frame.
        EXPECT_EQ(MentionsDestroy(log.errors), wholeObject);
        Object::DestroyImmediate(panel_);
    }
}

TEST_F(TreeWalkTest, ChildDestroyingItsParentInOnEnableDefersTheDestroyAndWakesTheRest) {
    BuildPanel();
    hooks_[1]->onEnable = [](Hooks& self) { Object::DestroyImmediate(self.sceneObject()->parent()); };
    const Ref<SceneObject> panel(panel_);
    testsupport::LogCapture log;
    panel_->SetActive(true);
    EXPECT_TRUE(MentionsDestroy(log.errors));
    EXPECT_TRUE(panel);
    EXPECT_EQ(hooks_[2]->enables, 1);  // pending like any Destroy: the rest wake and go at the flush
    engine_.Step(kStep);
    EXPECT_FALSE(panel);
    for (const auto& r : refs_) EXPECT_FALSE(r);
    engine_.Step(kStep);  // nothing freed is left on the frame list (ASan would tell)
}

// A pool return in OnDestroy: a child moves an earlier sibling out of the dying panel. The move is
// refused, the later sibling still gets its hooks, and nothing freed stays on the frame list.
TEST_F(TreeWalkTest, ReparentingASiblingOutOfADyingPanelIsRefusedAndSkipsNoHooks) {
    for (bool immediate : {false, true}) {
        hooks_.clear();
        refs_.clear();
        BuildPanel();
        panel_->SetActive(true);
        SceneObject* pool = SceneObject::Create("Pool");
        const Ref<SceneObject> first(hooks_[0]->sceneObject());
        hooks_[1]->onDestroy = [pool, first](Hooks&) {
            if (SceneObject* f = first.Get()) f->SetParent(pool);
        };
        testsupport::LogCapture log;
        if (immediate) {
            Object::DestroyImmediate(panel_);
        } else {
            Object::Destroy(panel_);
            engine_.Step(kStep);
        }
        EXPECT_EQ(log.errors.size(), 1u) << immediate;
        EXPECT_EQ(pool->childCount(), 0u) << immediate;
        for (const auto& r : refs_) EXPECT_FALSE(r) << immediate;
        engine_.Step(kStep);
        engine_.Step(kStep);
        Object::DestroyImmediate(pool);
    }
}

TEST_F(TreeWalkTest, EveryChildGetsOnDestroyWhenAHookDestroysASiblingAtOnce) {
    BuildPanel();
    panel_->SetActive(true);
    int destroys = 0;
    const Ref<SceneObject> third(hooks_[2]->sceneObject());
    hooks_[0]->onDestroy = [third, &destroys](Hooks&) {
        ++destroys;
        Object::DestroyImmediate(third.Get());
    };
    for (size_t i = 1; i < hooks_.size(); ++i) hooks_[i]->onDestroy = [&destroys](Hooks&) { ++destroys; };
    Object::DestroyImmediate(panel_);
    EXPECT_EQ(destroys, 3);
    for (const auto& r : refs_) EXPECT_FALSE(r);
}

// Components and children added by destroy hooks go with the dying object, with their own hooks.
TEST_F(TreeWalkTest, WhatDestroyHooksAddToTheDyingObjectIsDestroyedWithIt) {
    BuildPanel();
    panel_->SetActive(true);
    Ref<Hooks> late;
    int lateDestroys = 0;
    hooks_[2]->onDestroy = [&](Hooks& self) {
        auto* added = SceneObject::Create("late", self.sceneObject()->parent())->AddComponent<Hooks>();
        added->onDestroy = [&lateDestroys](Hooks&) { ++lateDestroys; };
        late = added;
    };
    Object::Destroy(panel_);
    engine_.Step(kStep);
    EXPECT_FALSE(late);
    EXPECT_EQ(lateDestroys, 1);
}

// Whatever its hooks do, a destroyed component leaves the frame list and its routines.
TEST_F(TreeWalkTest, DestroyedComponentNeverRunsAgainWhateverItsHooksDo) {
    class Stubborn : public Component {
    public:
        int* updates = nullptr;
        int* resumes = nullptr;
        Routine Forever() {
            for (;;) {
                co_yield nullptr;
                ++*resumes;
            }
        }

    protected:
        void Update() override { ++*updates; }
        void OnDisable() override { StartRoutine(Forever()); }
        void OnDestroy() override { StartRoutine(Forever()); }
    };
    int updates = 0, resumes = 0;
    auto* s = SceneObject::Create("S")->AddComponent<Stubborn>();
    s->updates = &updates;
    s->resumes = &resumes;
    s->StartRoutine(s->Forever());
    engine_.Step(kStep);
    const int updatesBefore = updates;
    const int resumesBefore = resumes;
    Object::Destroy(s);
    for (int i = 0; i < 3; ++i) engine_.Step(kStep);
    EXPECT_EQ(updates, updatesBefore + 1);  // the frame of the Destroy still updates it
    EXPECT_EQ(resumes, resumesBefore);      // pending counts as gone: no resume after the Destroy
    EXPECT_EQ(engine_.routines().RunningCount(), 0u);
}

TEST_F(TreeWalkTest, AddComponentAnswersNullWhenAwakeDestroyedTheComponent) {
    class SelfDestructing : public Component {
    protected:
        void Awake() override { Object::DestroyImmediate(this); }
    };
    SceneObject* obj = SceneObject::Create("O");
    EXPECT_EQ(obj->AddComponent<SelfDestructing>(), nullptr);
    EXPECT_EQ(obj->components().size(), 1u);  // its transform only
}

// A hook that deactivates the object being activated ends that activation: nothing later wakes.
TEST_F(TreeWalkTest, HookThatDeactivatesTheParentMidWalkLeavesTheRestAsleep) {
    BuildPanel();
    hooks_[0]->onEnable = [](Hooks& self) { self.sceneObject()->parent()->SetActive(false); };
    panel_->SetActive(true);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(hooks_[1]->enables, 0);
    EXPECT_EQ(hooks_[2]->enables, 0);
    EXPECT_FALSE(hooks_[0]->isActiveAndEnabled());
}
