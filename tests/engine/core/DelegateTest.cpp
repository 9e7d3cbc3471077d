// Delegates compare by (object, member function); a lambda only equals its copies; a delegate whose
// owner is gone (freed or its destroy pending) reads as null and is never called.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/OwnerToken.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Checks what makes two delegates equal and when a delegate stops running because its owner is
// gone. The equality tests need no engine and pass Owner::None(); the fixture's tests hold an
// Engine, so that components can be created, destroyed and flushed by a frame step. Counters in
// the targets, or captured by the lambdas, show whether a call really ran. IsNull and
// InvokeIfAlive are checked together, since both must follow the owner's life.
struct Plain {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

// Being a component, it can be bound without naming an owner: Bind then uses the object itself.
struct Hitter : Component {
    int hits = 0;
    void Hit() { ++hits; }
};

// An interface that is no engine object, implemented by a component.
struct IListener {
    virtual ~IListener() = default;
    virtual void Heard() = 0;
};

struct ListeningComponent : Component, IListener {
    int heard = 0;
    void Heard() override { ++heard; }
};

// Has no engine object among its bases, so no owner can be found from it.
struct PlainListener : IListener {
    void Heard() override {}
};
}  // namespace

TEST(DelegateTest, EqualityIsByObjectAndMember) {
    Plain a, b;
    // Owner::None() ties the delegate to no lifetime, so the bound object must outlive every call.
    auto d1 = Action::Bind<&Plain::Hit>(&a, Owner::None());
    auto d2 = Action::Bind<&Plain::Hit>(&a, Owner::None());
    EXPECT_EQ(d1, d2);
    EXPECT_FALSE(d1 == Action::Bind<&Plain::Hit>(&b, Owner::None()));
    EXPECT_FALSE(d1 == Action::Bind<&Plain::Other>(&a, Owner::None()));
    d1();
    EXPECT_EQ(a.hits, 1);
}

TEST(DelegateTest, LambdaEqualsOnlyItsCopies) {
    int n = 0;
    auto l1 = Action::FromLambda([&n] { ++n; }, Owner::None());
    // The same text and capture as l1, yet a separate lambda: equality goes by where the delegate
    // was copied from, not by what it does.
    auto l2 = Action::FromLambda([&n] { ++n; }, Owner::None());
    Action copy = l1;
    EXPECT_EQ(l1, copy);
    EXPECT_FALSE(l1 == l2);
    copy();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(Action().IsNull());
}

class DelegateOwnerTest : public ::testing::Test {
protected:
    Engine engine_;
};

TEST_F(DelegateOwnerTest, DestroyedOwnerReadsAsNullAndIsSkipped) {
    auto* owner = SceneObject::Create("O")->AddComponent<Hitter>();
    auto d = Action::Bind<&Hitter::Hit>(owner);
    EXPECT_TRUE(d.InvokeIfAlive());
    // Destroying the scene object takes the component with it. From here owner dangles, and only
    // the delegate may be used.
    Object::DestroyImmediate(owner->sceneObject());
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.InvokeIfAlive());  // never dereferences the freed owner (ASan would tell)
}

// Pending counts as gone: the component itself, its scene object or an ancestor asked to be destroyed.
TEST_F(DelegateOwnerTest, OwnerWhoseDestroyIsPendingReadsAsNull) {
    enum class Doomed { Component, Object, Ancestor };
    // Each round builds a fresh Root > O > Hitter chain and destroys it at one of three levels;
    // the delegates must notice all three.
    for (Doomed doomed : {Doomed::Component, Doomed::Object, Doomed::Ancestor}) {
        SceneObject* root = SceneObject::Create("Root");
        auto* owner = SceneObject::Create("O", root)->AddComponent<Hitter>();
        auto bound = Action::Bind<&Hitter::Hit>(owner);
        int lambdaCalls = 0;
        auto lambda = Action::FromLambda([&lambdaCalls] { ++lambdaCalls; }, owner);
        // Guards the checks below, which a delegate that was null from the start would also pass.
        ASSERT_FALSE(bound.IsNull());
        if (doomed == Doomed::Component) Object::Destroy(owner);
        if (doomed == Doomed::Object) Object::Destroy(owner->sceneObject());
        if (doomed == Doomed::Ancestor) Object::Destroy(root);
        EXPECT_TRUE(bound.IsNull()) << static_cast<int>(doomed);
        EXPECT_FALSE(lambda.InvokeIfAlive()) << static_cast<int>(doomed);
        EXPECT_EQ(owner->hits, 0);  // still allocated until the flush
        // Taken before the step because the flush frees root in the Ancestor round. Get then
        // returns null there, while in the other two rounds it still finds root for the cleanup.
        const Ref<SceneObject> rootRef(root);
        engine_.Step(0.1f);
        Object::DestroyImmediate(rootRef.Get());
    }
}

TEST_F(DelegateOwnerTest, BindingThroughAnInterfaceFindsTheComponentAsOwner) {
    auto* listener = SceneObject::Create("L")->AddComponent<ListeningComponent>();
    IListener* asInterface = listener;
    // The pointer's static type says nothing of a component, so the owner has to be found from the
    // object at run time.
    auto d = Action::Bind<&IListener::Heard>(asInterface);
    EXPECT_TRUE(d.InvokeIfAlive());
    EXPECT_EQ(listener->heard, 1);
    Object::DestroyImmediate(listener->sceneObject());
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.InvokeIfAlive());
}

TEST_F(DelegateOwnerTest, OwnerTokenStandsForAPlainObject) {
    int calls = 0;
    Action d;
    {
        // The token lives only in this block while the delegate outlives it; the token's
        // destruction alone turns the delegate null.
        OwnerToken life;
        d = Action::FromLambda([&calls] { ++calls; }, &life);
        EXPECT_TRUE(d.InvokeIfAlive());
    }
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.InvokeIfAlive());
    EXPECT_EQ(calls, 1);
}

TEST_F(DelegateOwnerTest, MissingOwnerNeverRuns) {
    int calls = 0;
    // A null owner differs from Owner::None(): it counts as an owner already gone, so the delegate
    // is null from the start.
    const Hitter* none = nullptr;
    auto d = Action::FromLambda([&calls] { ++calls; }, none);
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.InvokeIfAlive());
    EXPECT_EQ(calls, 0);
}

TEST(DelegateDeathTest, BindingAPlainObjectWithoutAnOwnerStopsWithTheReason) {
    PlainListener plain;
    IListener* asInterface = &plain;
    // The statement runs in a child process, which must die with this text in its error output.
    EXPECT_DEATH((void)Action::Bind<&IListener::Heard>(asInterface), "give its owner");
}
