// Instantiate of a live object: deep copy of state and declared fields, references remapped into the
// copy, Awake only once the copy is whole.
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using engine::SceneObject;
using restest::Contains;
using testsupport::LogCapture;
using restest::TestDoor;

namespace {

// Builds a small live tree, clones it with Instantiate and inspects the clone. SetUp links the
// objects with references that point inside the tree and out of it, so the tests can tell a
// remapped reference from a kept one. TestDoor records its hook calls in a list shared by the
// whole process and notes what its fields held in Awake, which is how the tests see the order of
// copying and waking. Later tests cover inactive trees, rect layouts, template instances and a
// null original.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        restest::RegisterTestComponents();
        outside_ = SceneObject::Create("Outside");
        outsideDoor_ = outside_->AddComponent<TestDoor>();

        root_ = SceneObject::Create("Gate");
        root_->SetLayer(8);
        root_->transform().SetLocalPosition({1, 2, 3});
        root_->transform().SetLocalEulerAngles({0, 45, 0});
        root_->transform().SetLocalScale({2, 2, 2});
        inner_ = SceneObject::Create("Inner", root_);
        hidden_ = SceneObject::Create("Hidden", inner_);
        hidden_->SetActive(false);

        rootDoor_ = root_->AddComponent<TestDoor>();
        rootDoor_->count = 5;
        rootDoor_->title = "gate";
        rootDoor_->steps = {1, 2};
        // Left out of the declared fields, so the copy must show the default 0 instead of 77.
        rootDoor_->notAField = 77;
        rootDoor_->target = inner_;   // inside: remapped
        rootDoor_->self = root_;      // the root itself: remapped
        rootDoor_->label = outside_;  // outside: kept
        rootDoor_->peer = outsideDoor_;
        innerDoor_ = inner_->AddComponent<TestDoor>();
        // Closes a loop between the two doors: the root's target leads to Inner, and Inner's door
        // leads back to the root's. Neither can be remapped until both copies exist.
        innerDoor_->peer = rootDoor_;
        innerDoor_->SetEnabled(false);
        root_->AddComponent<restest::Unlisted>();
        // The call list outlives each test, and building this tree may add to it. Clearing it last
        // leaves only the calls made by the test body.
        TestDoor::Calls().clear();
    }

    // Built before SetUp runs, so the engine exists before any scene object is created. The
    // fixture deletes none of the objects it points to.
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR}};
    SceneObject* outside_ = nullptr;
    SceneObject* root_ = nullptr;
    SceneObject* inner_ = nullptr;
    SceneObject* hidden_ = nullptr;
    TestDoor* outsideDoor_ = nullptr;
    TestDoor* rootDoor_ = nullptr;
    TestDoor* innerDoor_ = nullptr;
};

}  // namespace

// Values that differ from the defaults are used throughout, so a field that was skipped would
// show: count is 5 against 0, title "gate" against "untitled".
TEST_F(InstantiateTest, CopiesStateAndDeclaredFields) {
    SceneObject* copy = engine::Instantiate(root_);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root_);
    EXPECT_EQ(copy->name(), "Gate");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->transform().localRotation(), root_->transform().localRotation());
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(2.0f));

    SceneObject* hidden = copy->FindPath("Inner/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden, hidden_);
    EXPECT_FALSE(hidden->activeSelf());

    auto* door = copy->GetComponent<TestDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door, rootDoor_);
    EXPECT_EQ(door->count, 5);
    EXPECT_EQ(door->title, "gate");
    EXPECT_EQ(door->steps, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(door->notAField, 0);
    EXPECT_FALSE(copy->FindChild("Inner")->GetComponent<TestDoor>()->enabled());
    // The original is untouched.
    EXPECT_EQ(rootDoor_->target.Get(), inner_);
    EXPECT_EQ(innerDoor_->peer.Get(), rootDoor_);
}

// The copy's target, self and inner peer must lead into the copy, while label and the root door's
// peer still lead to the outside objects. Comparing pointers matters, as a copy and its original
// share their names.
TEST_F(InstantiateTest, ReferencesInsideTheCopyAreRemappedAndOthersKept) {
    SceneObject* copy = engine::Instantiate(root_);
    SceneObject* copyInner = copy->FindChild("Inner");
    auto* door = copy->GetComponent<TestDoor>();
    EXPECT_EQ(door->target.Get(), copyInner);
    EXPECT_EQ(door->self.Get(), copy);
    EXPECT_EQ(door->label.Get(), outside_);
    EXPECT_EQ(door->peer.Get(), outsideDoor_);
    EXPECT_EQ(copyInner->GetComponent<TestDoor>()->peer.Get(), door);
}

TEST_F(InstantiateTest, AwakeRunsOnlyOnceTheCopyIsWhole) {
    SceneObject* copy = engine::Instantiate(root_);
    auto* door = copy->GetComponent<TestDoor>();
    EXPECT_TRUE(door->awoke);
    // countAtAwake starts at -1 and is not a declared field, so the 5 can only have been noted by
    // the copy's own Awake, after count was copied.
    EXPECT_EQ(door->countAtAwake, 5);
    // The id noted in Awake must already be that of the copied Inner; an id from the original tree
    // would mean that hooks ran before remapping.
    EXPECT_EQ(door->targetIdAtAwake, copy->FindChild("Inner")->GetInstanceID());
    // The disabled inner door wakes but is not enabled.
    EXPECT_EQ(TestDoor::Calls(), (std::vector<std::string>{"Gate.Awake", "Gate.OnEnable", "Inner.Awake"}));
}

// SetUp put an Unlisted on the root. It costs exactly one warning, naming both the component and
// its object, and the rest of the copy is still made.
TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAWarning) {
    LogCapture log;
    SceneObject* copy = engine::Instantiate(root_);
    EXPECT_EQ(copy->GetComponent<restest::Unlisted>(), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], "Unlisted")) << log.warnings[0];
    EXPECT_TRUE(Contains(log.warnings[0], "Gate")) << log.warnings[0];
}

// The copy goes under Hidden, which is itself part of the tree being copied. A walk that picked up
// the new child would copy the copy.
TEST_F(InstantiateTest, CopyPlacedInsideItsOriginalCopiesTheOriginalTreeOnly) {
    SceneObject* copy = engine::Instantiate(root_, hidden_);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), hidden_);
    // The copied Hidden must be empty, while the original Hidden has gained one child, the copy
    // itself.
    EXPECT_EQ(copy->FindPath("Inner/Hidden")->childCount(), 0u);
    EXPECT_EQ(hidden_->childCount(), 1u);
    EXPECT_FALSE(copy->GetComponent<TestDoor>()->awoke);  // under an inactive parent
    hidden_->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<TestDoor>()->awoke);
}

// The new parent is active, so the copy can only be inactive through its own copied flag. Awake
// waits for SetActive, and the copied fields must still be in place by then.
TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopy) {
    root_->SetActive(false);
    SceneObject* copy = engine::Instantiate(root_, outside_);
    EXPECT_EQ(copy->parent(), outside_);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->GetComponent<TestDoor>()->awoke);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<TestDoor>()->countAtAwake, 5);
}

// Covers both kinds of layout: the canvas carries a root size, the panel its anchors, pivot and
// offsets. The width is compared with that of the original panel, which also checks the size that
// results under the copied canvas.
TEST_F(InstantiateTest, RectTransformsKeepTheirLayout) {
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->SetRootSize({750, 1334});
    SceneObject* panel = SceneObject::Create("Panel", canvas, true);
    auto* rt = panel->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-10, 200});
    rt->SetAnchoredPosition({3, -4});

    SceneObject* canvasCopy = engine::Instantiate(canvas);
    EXPECT_EQ(canvasCopy->rectTransform()->rootSize(), glm::vec2(750, 1334));
    auto* copy = canvasCopy->FindChild("Panel")->rectTransform();
    EXPECT_EQ(copy->anchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(copy->pivot(), glm::vec2(0.5f, 1));
    EXPECT_EQ(copy->sizeDelta(), glm::vec2(-10, 200));
    EXPECT_EQ(copy->anchoredPosition(), glm::vec2(3, -4));
    EXPECT_FLOAT_EQ(copy->rect().width, rt->rect().width);
}

// Copies twice, first from the template and then from the live instance. The references in the
// first copy already lead into it, so the second pass must move them on to its own objects.
TEST_F(InstantiateTest, CopyOfATemplateInstanceRebindsItsTemplateReferences) {
    auto tmpl = engine::Resources::Load<engine::Template>("resources/View/Panel");
    ASSERT_TRUE(tmpl);
    SceneObject* first = engine::Instantiate(*tmpl);
    SceneObject* second = engine::Instantiate(first);
    auto* door = second->GetComponent<TestDoor>();
    EXPECT_EQ(door->target.Get(), second->FindPath("Bg"));
    EXPECT_EQ(door->peer.Get(), second->FindPath("Title/Label")->GetComponent<TestDoor>());
    EXPECT_EQ(second->rectTransform()->sizeDelta(), glm::vec2(-20, -40));
}

// A null original gives a null result and one logged error, not a crash. The cast gives the
// argument the same type as a live object.
TEST_F(InstantiateTest, NullOriginalIsAnError) {
    LogCapture log;
    EXPECT_EQ(engine::Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}
