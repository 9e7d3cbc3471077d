// Component lookups through the per-type cast table: bases, interfaces reached by a cross cast (a
// subobject at an offset), types a class does not have, and weak handles of the wrong type.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/CrossCast.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int Say() const = 0;
};

class Counter {
public:
    virtual ~Counter() = default;
    int count = 7;
};

class Base : public Component {
public:
    int baseValue = 1;
};

// The interfaces sit after the component in the layout, so a cast to them moves the pointer.
class Derived final : public Base, public Counter, public Speaker {
public:
    int Say() const override { return 42; }
};

class Other : public Component, public Speaker {
public:
    int Say() const override { return 5; }
};

class ComponentCastTest : public ::testing::Test {
protected:
    Engine engine_;
};

TEST_F(ComponentCastTest, LookupsMatchWhatADynamicCastWouldFind) {
    SceneObject* obj = SceneObject::Create("obj");
    Derived* derived = obj->AddComponent<Derived>();
    Other* other = obj->AddComponent<Other>();
    // Asked twice: the first probes, the second reads the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(obj->GetComponent<Base>(), derived);
        EXPECT_EQ(obj->GetComponent<Derived>(), derived);
        EXPECT_EQ(obj->GetComponent<Other>(), other);
        EXPECT_EQ(obj->GetComponent<Counter>(), static_cast<Counter*>(derived));
        ASSERT_NE(obj->GetComponent<Speaker>(), nullptr);
        EXPECT_EQ(obj->GetComponent<Speaker>()->Say(), 42);
        EXPECT_EQ(obj->GetComponent<Counter>()->count, 7);
        EXPECT_EQ(obj->GetComponent<RectTransform>(), nullptr);
        EXPECT_EQ(obj->GetComponent<Transform>(), &obj->transform());
        std::vector<Speaker*> speakers;
        obj->GetComponents<Speaker>(speakers);
        ASSERT_EQ(speakers.size(), 2u);
        EXPECT_EQ(speakers[0]->Say(), 42);
        EXPECT_EQ(speakers[1]->Say(), 5);
    }
}

// From an interface to its object's other bases, as the event bus finds a handler's object.
TEST_F(ComponentCastTest, CrossCastsFromAnInterfaceMatchADynamicCast) {
    SceneObject* obj = SceneObject::Create("obj");
    Derived* derived = obj->AddComponent<Derived>();
    Other* other = obj->AddComponent<Other>();
    Speaker* fromDerived = derived;
    Speaker* fromOther = other;
    const Speaker* constSpeaker = derived;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(CrossCast<Object>(fromDerived), static_cast<Object*>(derived));
        EXPECT_EQ(CrossCast<Component>(fromOther), static_cast<Component*>(other));
        EXPECT_EQ(CrossCast<Counter>(fromDerived), static_cast<Counter*>(derived));
        EXPECT_EQ(CrossCast<Counter>(fromOther), nullptr);
        EXPECT_EQ(CrossCast<const Derived>(constSpeaker), derived);
        EXPECT_EQ(CrossCast<Object>(static_cast<Speaker*>(nullptr)), nullptr);
        // The table is keyed by the source type too: the same class cast from another base.
        EXPECT_EQ(CrossCast<Speaker>(static_cast<Counter*>(derived)), fromDerived);
    }
}

TEST_F(ComponentCastTest, AClassSeenFirstOnAnotherObjectAnswersTheSameOnThisOne) {
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<Other>();
    EXPECT_EQ(first->GetComponent<Base>(), nullptr);
    SceneObject* second = SceneObject::Create("second");
    Derived* derived = second->AddComponent<Derived>();
    EXPECT_EQ(second->GetComponent<Base>(), derived);
    EXPECT_EQ(first->GetComponent<Speaker>()->Say(), 5);
    EXPECT_EQ(second->GetComponent<Speaker>()->Say(), 42);
}

TEST_F(ComponentCastTest, RectTransformsAreFoundWithoutACast) {
    SceneObject* rect = SceneObject::Create("rect", nullptr, true);
    SceneObject* plain = SceneObject::Create("plain");
    EXPECT_EQ(rect->rectTransform(), rect->GetComponent<RectTransform>());
    EXPECT_NE(rect->rectTransform(), nullptr);
    EXPECT_EQ(plain->rectTransform(), nullptr);
}

TEST_F(ComponentCastTest, AWeakHandleOfTheWrongTypeReadsAsNull) {
    SceneObject* obj = SceneObject::Create("obj");
    Other* other = obj->AddComponent<Other>();
    EXPECT_EQ(Ref<Base>::FromId(other->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(Ref<Other>::FromId(other->GetInstanceID()).Get(), other);
    EXPECT_EQ(Ref<SceneObject>::FromId(other->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(Ref<SceneObject>::FromId(obj->GetInstanceID()).Get(), obj);
    EXPECT_EQ(Ref<Component>::FromId(obj->GetInstanceID()).Get(), nullptr);
    Derived* derived = obj->AddComponent<Derived>();
    EXPECT_EQ(Ref<Base>::FromId(derived->GetInstanceID()).Get(), derived);
}

}  // namespace
