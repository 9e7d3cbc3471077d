// sorting_control: the "car" child's sorting group raised to 100 and lowered to 0 by animation events,
// and nothing when there is no such child. PathConst: the development folders.
#include <gtest/gtest.h>

#include <memory>

#include "EffectTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/PathConst.h"
#include "framework/scene/sorting_control.h"
#include "support/TempFolder.h"

using engine::SceneObject;

namespace {

// Plays a two-second clip on an object that carries both an Animator and a sorting_control, and
// checks how the clip's events change the sorting order of a child named "car". The clip text
// holds the event times, so the step counts in the tests must move with them. A last test,
// independent of the clip, starts an engine over a folder with an awkward name and checks the
// paths PathConst builds from it.
constexpr const char* kJump = R"({"clips": [{"name": "jump", "length": 2,
  "events": [{"time": 0.5, "function": "LayerUp"}, {"time": 1.5, "function": "LayerDown"}]}]})";

class SortingControlTest : public effecttest::AssetsTest {
protected:
    // Both components go on the same object, so the events of the clip reach the control. The clip
    // is not started here; the caller still has to call Play.
    engine::Animator* MakeJumper(SceneObject* root) {
        root->AddComponent<sorting_control>();
        auto* anim = root->AddComponent<engine::Animator>();
        anim->SetController(
            engine::AnimatorController::FromText(kJump, "Anim/Jump", "Anim/Jump.controller.json"));
        return anim;
    }
};

}  // namespace

TEST_F(SortingControlTest, AnimationEventsRaiseAndLowerTheCarGroup) {
    SceneObject* root = SceneObject::Create("Jumper");
    SceneObject* car = SceneObject::Create("car", root);
    auto* group = car->AddComponent<engine::SortingGroup>();
    // 7 is neither the raised nor the lowered order, so each later check can only pass if an event
    // wrote the value.
    group->sortingOrder = 7;
    engine::Animator* anim = MakeJumper(root);
    ASSERT_TRUE(anim->Play("jump", 0, 0.0f));
    // Four steps make 0.5 s, so one step is 0.125 s and this ends exactly on the LayerUp event;
    // eight more add 1 s and end on LayerDown at 1.5 s.
    Step(4);  // 0.5 s
    EXPECT_EQ(group->sortingOrder, sorting_control::kUpOrder);
    Step(8);  // 1.5 s
    EXPECT_EQ(group->sortingOrder, sorting_control::kDownOrder);
}

TEST_F(SortingControlTest, WithoutACarChildTheEventsAreTakenAndDoNothing) {
    SceneObject* root = SceneObject::Create("Jumper");
    auto* elsewhere = SceneObject::Create("truck", root)->AddComponent<engine::SortingGroup>();
    elsewhere->sortingOrder = 7;
    engine::Animator* anim = MakeJumper(root);
    auto* control = root->GetComponent<sorting_control>();
    // The answer tells whether the message name is known, not whether anything changed: LayerUp is
    // taken even without a "car", while "Jump" is refused.
    EXPECT_TRUE(control->ReceiveMessage("LayerUp", ""));
    EXPECT_FALSE(control->ReceiveMessage("Jump", ""));
    ASSERT_TRUE(anim->Play("jump", 0, 0.0f));
    // 16 steps of 0.125 s cover the whole 2 s clip, so both events have fired before the check.
    Step(16);
    EXPECT_EQ(elsewhere->sortingOrder, 7);
}

TEST(PathConstTest, FullPathsDropEveryAssetsFromTheAssetsFolder) {
    testsupport::TempFolder temp;
    // "Assets" occurs twice here, once inside a longer folder name. Dropping both leaves "My/",
    // and appending "Assets/Resources/View" gives "My/Assets/Resources/View".
    const std::string assets = temp / "MyAssets/Assets";
    engine::Engine engine{engine::EngineOptions{.assetsDir = assets, .dataDir = temp.str()}};
    EXPECT_EQ(PathConst::VIEW_PATH, "Assets/Resources/View");
    EXPECT_EQ(PathConst::VIEW_ITEM_PATH, "Assets/Resources/ViewItem");
    EXPECT_EQ(PathConst::VIEW_FULL_PATH(), temp / "My/Assets/Resources/View");
    EXPECT_EQ(PathConst::VIEW_ITEM_FULL_PATH(), temp / "My/Assets/Resources/ViewItem");
}
