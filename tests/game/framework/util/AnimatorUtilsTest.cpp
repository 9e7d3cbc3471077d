// Clip lengths read from an animator, and playing a state at a speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"

namespace {

// These tests build animators from small JSON controllers and check the clip length that
// GetAnimTime reports and the state and speed that PlayEx leaves behind. AnimatorWith does the
// setup, and the fixture's engine lives as long as each test. No frame is stepped, so the values
// read back are those set by the calls themselves.
class AnimatorUtilsTest : public ::testing::Test {
protected:
    // Null text leaves the animator without a controller, a case that the zero-length test needs.
    engine::Animator* AnimatorWith(const char* controllerJson, float speed) {
        auto* anim = engine::SceneObject::Create("figure")->AddComponent<engine::Animator>();
        if (controllerJson) anim->SetController(engine::AnimatorController::FromText(controllerJson, "test", "test"));
        anim->SetSpeed(speed);
        return anim;
    }
    engine::Engine engine_;
};

// By name, 3 s at speed 2 gives 1.5 s. An empty name gives the raw 3 s, and an unknown name gives
// 0.
TEST_F(AnimatorUtilsTest, AnimTimeOfOneClipDividesByTheSpeedOnlyByName) {
    engine::Animator* anim = AnimatorWith(R"({"clips": [{"name": "run", "length": 3}]})", 2.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, "run"), 1.5f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, ""), 3.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, "walk"), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, "Run"), 0.0f);  // names match exactly
}

// The first "dig" counts: 4 / 0.5 = 8, where the second would give 18. With an empty name the
// speed is left out again, so the answer is 1 and not 2.
TEST_F(AnimatorUtilsTest, AnimTimeTakesTheFirstClipOfTheName) {
    engine::Animator* anim = AnimatorWith(
        R"({"clips": [{"name": "idle", "length": 1}, {"name": "dig", "length": 4}, {"name": "dig", "length": 9}],
            "states": [{"name": "idle", "clip": "idle"}]})",
        0.5f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, "dig"), 8.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(anim, ""), 1.0f);
}

TEST_F(AnimatorUtilsTest, AnimTimeIsZeroWithoutAnimatorControllerOrClips) {
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(nullptr, "run"), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(AnimatorWith(nullptr, 1.0f), "run"), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::GetAnimTime(AnimatorWith(R"({"clips": []})", 1.0f), ""), 0.0f);
}

TEST_F(AnimatorUtilsTest, PlayExStartsTheStateThenSetsTheSpeed) {
    engine::Animator* anim = AnimatorWith(R"({"clips": [{"name": "idle", "length": 1}, {"name": "run", "length": 2}]})", 1.0f);
    BehaviourExtend::PlayEx(anim, "run", 0, 0.25f, 3.0f);
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(anim->speed(), 3.0f);
    BehaviourExtend::PlayEx(nullptr, "run", 0, 0.0f, 1.0f);  // ignored
}

}  // namespace
