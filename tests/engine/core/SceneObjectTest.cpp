// Scene objects: hierarchy, lookup by path, activation, lifecycle hooks, destroy and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Follows scene objects and their components from creation to destruction. Recorder components
// append their tag and hook name to this shared list, and the tests compare the list, or its last
// entry, after each action. The fixture owns the Engine whose Step runs one frame, and it empties
// the list before each test. Where an object may be freed, the tests take a Ref or copy its id
// first and ask that afterwards instead of the raw pointer.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    // AddComponent passes its arguments on to this constructor, so a test can give a recorder its
    // own tag, such as "late".
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    // Counted, not logged, so the last entry of gCalls still names a lifecycle hook after any
    // number of frames.
    void Update() override { ++updates; }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class SceneObjectTest : public ::testing::Test {
protected:
    // The list is global and outlives each fixture, so entries from an earlier test would
    // otherwise remain.
    void SetUp() override { gCalls.clear(); }
    Engine engine_;
};
}  // namespace

TEST_F(SceneObjectTest, LifecycleRunsAwakeEnableStartInOrder) {
    SceneObject* obj = SceneObject::Create("A");
    auto* r = obj->AddComponent<Recorder>();
    // Both hooks run inside AddComponent because the object is active; Start waits for a frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine_.Step(1.0f / 30);
    engine_.Step(1.0f / 30);
    EXPECT_EQ(gCalls.back(), "r.Start");
    // Two steps give two updates, so Update already runs in the frame that calls Start.
    EXPECT_EQ(r->updates, 2);
    obj->SetActive(false);
    engine_.Step(1.0f / 30);
    EXPECT_EQ(r->updates, 2);
    Object::DestroyImmediate(obj);
    EXPECT_EQ(gCalls.back(), "r.OnDestroy");
}

TEST_F(SceneObjectTest, AwakeWaitsForActivation) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>();
    // The child was never switched off itself: an inactive parent is enough to hold back its
    // hooks.
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneObjectTest, FindPathWalksChildrenIncludingInactive) {
    SceneObject* root = SceneObject::Create("App");
    // The third argument asks for a RectTransform, which root, created without it, lacks at the
    // end of the test.
    SceneObject* canvas = SceneObject::Create("Canvas2D", root, true);
    SceneObject* assist = SceneObject::Create("AssistRt", canvas, true);
    canvas->SetActive(false);
    EXPECT_EQ(root->FindPath("Canvas2D/AssistRt"), assist);
    EXPECT_EQ(root->FindPath("Canvas2D/Missing"), nullptr);
    EXPECT_EQ(root->FindPath("Missing/AssistRt"), nullptr);
    // An empty path finds nothing, not the object itself.
    EXPECT_EQ(root->FindPath(""), nullptr);
    // GetPath starts with the root's own name, while FindPath starts below the object it is called
    // on.
    EXPECT_EQ(assist->GetPath(), "App/Canvas2D/AssistRt");
    EXPECT_NE(assist->rectTransform(), nullptr);
    EXPECT_EQ(root->rectTransform(), nullptr);
}

TEST_F(SceneObjectTest, DeferredDestroyTakesEffectAtEndOfFrame) {
    SceneObject* obj = SceneObject::Create("A");
    auto* r = obj->AddComponent<Recorder>();
    // The handles are made before the destroy because r and obj dangle once the frame has ended.
    Ref<Recorder> ref(r);
    Ref<SceneObject> objRef(obj);
    Object::Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine_.Step(1.0f / 30);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(gCalls.back(), "r.OnDestroy");
}

TEST_F(SceneObjectTest, InstanceIdsAreNeverReused) {
    SceneObject* a = SceneObject::Create("A");
    InstanceId idA = a->GetInstanceID();
    Object::DestroyImmediate(a);
    SceneObject* b = SceneObject::Create("B");
    EXPECT_NE(b->GetInstanceID(), idA);
    EXPECT_EQ(Object::Find(idA), nullptr);
}

TEST_F(SceneObjectTest, SetParentKeepsWorldPosition) {
    SceneObject* p = SceneObject::Create("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    SceneObject* c = SceneObject::Create("C");
    c->transform().SetLocalPosition({12, 4, 0});
    // Keeping the world position turns it into parent space: x is (12 - 10) / 2 = 1 and y is 4 / 2
    // = 2.
    c->SetParent(p, true);
    EXPECT_NEAR(c->transform().localPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, 2.0f, 1e-5);
    EXPECT_NEAR(c->transform().position().x, 12.0f, 1e-5);
    // With false the local values stay instead, so the local x of 1 becomes the world x.
    c->SetParent(nullptr, false);
    EXPECT_NEAR(c->transform().position().x, 1.0f, 1e-5);
}

TEST_F(SceneObjectTest, PersistentObjectsSurviveSceneChange) {
    SceneObject* keep = SceneObject::Create("Keep");
    keep->DontDestroyOnLoad();
    SceneObject* lose = SceneObject::Create("Lose");
    Ref<SceneObject> keepRef(keep), loseRef(lose);
    engine_.ChangeScene("Other", nullptr);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(engine_.FindRootObject("Keep"), keep);
}

TEST_F(SceneObjectTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // Adds on the first update only; a second recorder in the next frame would put its own
            // OnEnable at the end of the list.
            if (spawned++ == 0) sceneObject()->AddComponent<Recorder>("late");
        }
    };
    SceneObject* obj = SceneObject::Create("A");
    obj->AddComponent<Spawner>();
    engine_.Step(1.0f / 30);
    // Awake and OnEnable run at once, even in the middle of an update, but Start is left to the
    // next frame.
    EXPECT_EQ(gCalls.back(), "late.OnEnable");
    engine_.Step(1.0f / 30);
    EXPECT_EQ(gCalls.back(), "late.Start");
}
