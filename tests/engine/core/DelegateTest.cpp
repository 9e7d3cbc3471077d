// Delegates compare by (object, member function); a lambda only equals its copies; a delegate whose
// engine-object target is gone reads as null and is never called.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
struct Plain {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

struct Owner : Component {
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST(DelegateTest, EqualityIsByObjectAndMember) {
    Plain a, b;
    auto d1 = Action::Bind<&Plain::Hit>(&a);
    auto d2 = Action::Bind<&Plain::Hit>(&a);
    EXPECT_EQ(d1, d2);
    EXPECT_FALSE(d1 == Action::Bind<&Plain::Hit>(&b));
    EXPECT_FALSE(d1 == Action::Bind<&Plain::Other>(&a));
    d1();
    EXPECT_EQ(a.hits, 1);
}

TEST(DelegateTest, LambdaEqualsOnlyItsCopies) {
    int n = 0;
    auto l1 = Action::FromLambda([&n] { ++n; });
    auto l2 = Action::FromLambda([&n] { ++n; });
    Action copy = l1;
    EXPECT_EQ(l1, copy);
    EXPECT_FALSE(l1 == l2);
    copy();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(Action().IsNull());
}

TEST(DelegateTest, DestroyedOwnerReadsAsNullAndIsSkipped) {
    Engine engine;
    auto* owner = SceneObject::Create("O")->AddComponent<Owner>();
    auto d = Action::Bind<&Owner::Hit>(owner);
    EXPECT_TRUE(d.InvokeIfAlive());
    Object::DestroyImmediate(owner->sceneObject());
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.InvokeIfAlive());  // never dereferences the freed owner (ASan would tell)
}
