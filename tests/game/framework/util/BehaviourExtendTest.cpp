// Re-parenting with reset and layer change, rectangle stretching, copies and lookup by path.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "framework/core/PBehaviour.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/RandomObject.h"

namespace {

using engine::SceneObject;

// These tests cover moving objects under a new parent, stretching a rectangle over its parent,
// finding components by path, and cloning lists and records. The scene tests share an engine and
// the Placed helper, which builds a subtree whose transform and layers all differ from the
// defaults, so a skipped reset or layer change shows up. The clone tests need no engine and run
// outside the fixture. The record clone depends on the field list declared beside the type.
struct Weighted : RandomObject {
    int32_t Id = 0;
    float Scale = 1.0f;
    std::string Name;
    int32_t NotListed = 0;  // outside the field list: not copied by the JSON clone
};
// The record clone copies what is named here, including the inherited Weight. A new member must be
// added to this list or the copy keeps its default value.
ENGINE_FIELDS(Weighted, Weight, Id, Scale, Name)

class Marker : public PBehaviour {};

class BehaviourExtendTest : public ::testing::Test {
protected:
    // An object placed away from the origin with scale 2 and a rotation, holding a child and an inactive
    // grandchild on their own layers.
    SceneObject* Placed(const char* name) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetLocalScale(glm::vec3(2.0f));
        obj->transform().SetLocalPosition(glm::vec3(5.0f));
        obj->transform().SetLocalEulerAngles({30.0f, 45.0f, 0.0f});
        obj->SetLayer(1);
        SceneObject* child = SceneObject::Create("child", obj);
        child->SetLayer(3);
        SceneObject* hidden = SceneObject::Create("hidden", child);
        hidden->SetActive(false);
        hidden->SetLayer(4);
        return obj;
    }
    // Compares exactly, without tolerance, since a reset assigns these values instead of computing
    // them. The glm quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
    static void ExpectResetUnder(const SceneObject* obj, const SceneObject* parent) {
        EXPECT_EQ(obj->parent(), parent);
        EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(obj->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    engine::Engine engine_;
};

// The parent is moved and turned so that local and world values differ. A zero local position must
// then put the object at the parent's world position, (100, 0, 0).
TEST_F(BehaviourExtendTest, SetRootResetsThePlacementUnderTheNewParent) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    parent->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent->SetLayer(5);
    SceneObject* obj = Placed("obj");
    BehaviourExtend::SetRoot(&obj->transform(), &parent->transform(), false);
    ExpectResetUnder(obj, parent);
    EXPECT_EQ(obj->transform().position(), glm::vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(obj->layer(), 1);  // no layer change asked
    EXPECT_EQ(obj->FindPath("child")->layer(), 3);
}

// The object already has the parent's layer while its child is on 3 and the inactive grandchild on
// 4. A change that stopped early because the top object matches would leave both behind.
TEST_F(BehaviourExtendTest, SetRootWithLayerChangeGivesTheWholeSubtreeTheParentsLayer) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLayer(5);
    SceneObject* obj = Placed("obj");
    obj->SetLayer(5);  // already on the layer: the change is forced through anyway
    BehaviourExtend::SetRoot(obj, &parent->transform(), true);
    ExpectResetUnder(obj, parent);
    EXPECT_EQ(obj->FindPath("child")->layer(), 5);
    EXPECT_EQ(obj->FindPath("child/hidden")->layer(), 5);
}

TEST_F(BehaviourExtendTest, SetRootWithoutParentMovesToTheTopLevel) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLayer(5);
    SceneObject* obj = Placed("obj");
    // Gives the object a parent first, so that the null parent passed below really has something
    // to detach it from.
    obj->SetParent(parent);
    auto* marker = obj->AddComponent<Marker>();
    BehaviourExtend::SetRoot(marker, nullptr, true);  // through the component's cached transform
    ExpectResetUnder(obj, nullptr);
    EXPECT_EQ(obj->layer(), 1);  // no parent, no layer to take

    // The casts pick the overload, as a bare nullptr would fit several of them. Each form has to
    // accept a null object and do nothing.
    BehaviourExtend::SetRoot(static_cast<engine::Transform*>(nullptr), &parent->transform(), true);  // ignored
    BehaviourExtend::SetRoot(static_cast<PBehaviour*>(nullptr), &parent->transform(), true);
    BehaviourExtend::SetRoot(static_cast<SceneObject*>(nullptr), &parent->transform(), true);
}

TEST_F(BehaviourExtendTest, ResetRtStretchesOverTheParent) {
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->SetRootSize({750.0f, 1334.0f});
    SceneObject* panel = SceneObject::Create("panel", canvas, true);
    engine::RectTransform* rt = panel->rectTransform();
    // Size, position, pivot and scale all start away from their defaults, so the checks below can
    // tell a reset from a value that was never changed.
    rt->SetSizeDelta({10.0f, 20.0f});
    rt->SetAnchoredPosition({30.0f, 40.0f});
    rt->SetPivot({0.0f, 1.0f});
    rt->SetLocalScale(glm::vec3(3.0f));

    // Anchors at 0 and 1 with zero offsets make the rectangle follow its parent, hence 750 x 1334
    // whatever the pivot is. With false the scale of 3 stays.
    BehaviourExtend::ResetRt(rt, false);
    EXPECT_EQ(rt->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rt->offsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(0.0f));
    EXPECT_EQ(rt->rect().size(), glm::vec2(750.0f, 1334.0f));
    EXPECT_EQ(rt->localScale(), glm::vec3(3.0f));  // no base reset

    // With true the scale goes back to 1 as well, while the stretched size stays the same.
    BehaviourExtend::ResetRt(rt, true);
    EXPECT_EQ(rt->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(rt->rect().size(), glm::vec2(750.0f, 1334.0f));
}

TEST_F(BehaviourExtendTest, GetComFindsTheComponentByPath) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* icon = SceneObject::Create("icon", SceneObject::Create("frame", root), true);
    auto* image = icon->AddComponent<engine::Image>();
    EXPECT_EQ(BehaviourExtend::GetCom<engine::Image>(&root->transform(), "frame/icon"), image);
    // The path leads to an existing object without an Image, so the answer is null, just as for a
    // null starting transform.
    EXPECT_EQ(BehaviourExtend::GetCom<engine::Image>(&root->transform(), "frame"), nullptr);
    EXPECT_EQ(BehaviourExtend::GetCom<engine::Image>(nullptr, "frame/icon"), nullptr);
}

TEST(BehaviourExtendCloneTest, ListCloneIsANewListOfTheSameItems) {
    Weighted a;
    a.Id = 1;
    std::vector<Weighted*> list{&a, nullptr};
    std::vector<Weighted*> copy = BehaviourExtend::Clone(list);
    // Removing the last entry of the copy must not shorten the source. The pointers themselves are
    // shared, so both lists still refer to the same record, and a null entry is accepted.
    copy.pop_back();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(copy.front(), &a);
}

TEST(BehaviourExtendCloneTest, RecordCloneCopiesTheListedFieldsThroughJson) {
    Weighted original;
    original.Weight = 7;
    original.Id = 12;
    // 0.1 has no exact binary form, so the exact comparison below shows that the JSON text carries
    // enough digits to restore the same float.
    original.Scale = 0.1f;
    original.Name = "科目一";
    original.NotListed = 99;
    const Weighted copy = BehaviourExtend::Clone(original);
    EXPECT_EQ(copy.Weight, 7);
    EXPECT_EQ(copy.Id, 12);
    EXPECT_EQ(copy.Scale, 0.1f);
    EXPECT_EQ(copy.Name, "科目一");
    EXPECT_EQ(copy.NotListed, 0);
}

}  // namespace
