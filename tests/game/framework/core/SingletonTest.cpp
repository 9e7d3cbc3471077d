// Plain and component singletons, and the component bases.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "framework/core/BaseBehaviour.h"
#include "framework/core/PEventSystem.h"
#include "framework/core/Singleton.h"
#include "framework/core/TaskManager.h"

using namespace engine;

namespace {
// Counts its initialisations per instance, so a second call of OnInit on the same object would
// show.
class CountingManager : public Singleton<CountingManager> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }

private:
    // The constructor is private, so the base needs friendship to create the one instance.
    friend class Singleton<CountingManager>;
    CountingManager() = default;
};

class Panel : public BaseBehaviour {
public:
    int inits = 0;

protected:
    void OnInit(const ObjectArray&) override {
        ++inits;
        // Registering here gives Recycle something to undo, visible from outside through the
        // handler count.
        PEventSystem::Instance().RegisterEvent(PEvent::CoinChanged, this);
    }
};
}  // namespace

TEST(SingletonTest, InstanceIsCreatedOnceAndHasInstanceNeverCreates) {
    EXPECT_FALSE(CountingManager::HasInstance());
    // Asked twice, because the first question could itself have created the instance.
    EXPECT_FALSE(CountingManager::HasInstance());
    CountingManager& a = CountingManager::Instance();
    CountingManager& b = CountingManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.inits, 1);
    EXPECT_TRUE(CountingManager::HasInstance());
}

TEST(SingletonBehaviourTest, InstanceMakesASurvivingObjectNamedAfterTheType) {
    Engine engine;
    TaskManager* tm = TaskManager::Instance();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->sceneObject()->name(), "TaskManager");
    EXPECT_TRUE(tm->sceneObject()->IsPersistent());
    EXPECT_EQ(TaskManager::Instance(), tm);
    // A scene change clears ordinary objects; the manager's object is persistent, so the same
    // pointer must come back.
    engine.ChangeScene("Next", nullptr);
    EXPECT_EQ(TaskManager::Instance(), tm);
}

TEST(SingletonBehaviourTest, SecondCopyDestroysItsOwnObject) {
    Engine engine;
    auto* first = SceneObject::Create("App")->AddComponent<App>();
    SceneObject* secondObj = SceneObject::Create("App2");
    // The Ref turns false once its object is destroyed, where the raw pointer would be left
    // dangling.
    Ref<SceneObject> secondRef(secondObj);
    secondObj->AddComponent<App>();
    engine.Step(1.0f / 30);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(App::Instance(), first);
}

TEST(BaseBehaviourTest, InitRunsOncePerLifeAndRecycleDropsRegistrations) {
    Engine engine;
    auto* panel = SceneObject::Create("Panel")->AddComponent<Panel>();
    panel->Init();
    // Ignored, since the panel is already initialised; only Recycle makes another Init count.
    panel->Init();
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(PEventSystem::Instance().HandlerCount(PEvent::CoinChanged), 1u);
    panel->Recycle();
    EXPECT_EQ(PEventSystem::Instance().HandlerCount(PEvent::CoinChanged), 0u);
    panel->Init();
    EXPECT_EQ(panel->inits, 2);
    // One and not two, because Recycle had dropped the registration of the first life.
    EXPECT_EQ(PEventSystem::Instance().HandlerCount(PEvent::CoinChanged), 1u);
}

TEST(PBehaviourTest, ChildLookupByPathAndRectCache) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Root");
    auto* panel = root->AddComponent<Panel>();
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", a);
    EXPECT_EQ(panel->GetSceneObjectByName("a/b"), b);
    // The path fails at its first part, even though a b exists deeper down.
    EXPECT_EQ(panel->GetSceneObjectByName("x/b"), nullptr);
    // With a transform given, the search starts there and not at the panel's own object.
    EXPECT_EQ(panel->GetSceneObjectByName("b", &a->transform()), b);
    // The child a exists but holds no Panel, so the result is null just as for a missing child.
    EXPECT_EQ(panel->GetComponentByName<Panel>("a"), nullptr);
    EXPECT_EQ(panel->CachedRect(), nullptr);
}
