// Animator: controller files, states by name with normalised time, speeds, looping, transform curves,
// events by method name, and receivers that destroy the animator or switch its state mid-walk.
#include <gtest/gtest.h>

#include <memory>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "support/LogCapture.h"

using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;

namespace {

// Drives an Animator with a small controller and checks the state, pose and messages that come
// out. The controller has a two-second one-shot clip, a looping idle and a rotation clip, with one
// state playing the first clip at double speed. SetUp builds an object with a Body child, a
// message log and an animator, which enters idle once it has its controller. Tests then play a
// state, advance by frames of 1/30 s or by a direct tick, and read normalised time, transforms,
// the log or captured warnings.
constexpr const char* kCarController = R"({
  "name": "Car", "defaultState": "idle",
  "clips": [
    {"name": "part1", "length": 2,
     "curves": [{"path": "Body", "property": "localPosition.x",
                 "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 5}, {"time": 2, "value": 10, "inTangent": 5}]}}],
     "events": [{"time": 1, "function": "Mid", "argument": "a"}, {"time": 0, "function": "Begin"},
                {"time": 2, "function": "End"}]},
    {"name": "idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Tick"}]},
    {"name": "spin", "curves": [{"property": "localEulerAngles.z",
                                 "curve": [{"time": 0, "value": 0, "outTangent": 90}, {"time": 1, "value": 90, "inTangent": 90}]}]}
  ],
  "states": [{"name": "part1"}, {"name": "idle"}, {"name": "fast", "clip": "part1", "speed": 2}, {"name": "spin"}]
})";

// The assets fixture is a base class, so its engine exists before SetUp creates objects and
// outlives the controller_ member.
class AnimatorTest : public ::testing::Test, protected animtest::AssetsFixture {
protected:
    void SetUp() override {
        // The second argument is the path used for loading, the third the file name that warnings
        // quote.
        controller_ = AnimatorController::FromText(kCarController, "Anim/Car", "Anim/Car.controller.json");
        ASSERT_TRUE(controller_);
        car_ = SceneObject::Create("Car");
        body_ = SceneObject::Create("Body", car_);
        log_ = car_->AddComponent<animtest::MessageLog>();
        animator_ = car_->AddComponent<Animator>();
        animator_->SetController(controller_);
    }

    float Normalized() const { return animator_->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    std::shared_ptr<AnimatorController> controller_;
    // Plain pointers into the scene: once a test destroys the object or component, the matching
    // pointer must no longer be used.
    SceneObject* car_ = nullptr;
    SceneObject* body_ = nullptr;
    animtest::MessageLog* log_ = nullptr;
    Animator* animator_ = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ControllerKeepsClipOrderMeasuresClipsAndNamesItsDefault) {
    ASSERT_EQ(controller_->clips().size(), 3u);
    EXPECT_EQ(controller_->clips().front().name, "part1");
    EXPECT_EQ(controller_->clips().front().length, 2.0f);
    EXPECT_EQ(controller_->FindClip("spin")->length, 1.0f);  // no length given: its last key
    // defaultState() is an index into states(), not a name; here it leads to the second entry.
    EXPECT_EQ(controller_->states()[static_cast<size_t>(controller_->defaultState())].name, "idle");
    EXPECT_EQ(controller_->name(), "Car");
}

TEST_F(AnimatorTest, BadPartsOfAControllerAreDroppedWithAWarningEach) {
    testsupport::LogCapture logs;
    auto ctrl = AnimatorController::FromText(R"({
      "clips": [{"name": "a", "length": 1, "curves": [{"property": "colour.r", "curve": []}]}],
      "states": [{"name": "a"}, {"name": "a"}, {"name": "b", "clip": "missing"}], "defaultState": "zzz"})",
                                             "Anim/Bad", "Anim/Bad.controller.json");
    ASSERT_TRUE(ctrl);
    // Without a "name" field the controller takes the last part of its path.
    EXPECT_EQ(ctrl->name(), "Bad");
    EXPECT_TRUE(ctrl->clips()[0].curves.empty());
    ASSERT_EQ(ctrl->states().size(), 1u);
    EXPECT_EQ(ctrl->defaultState(), 0);
    // One warning each for the unknown curve property, the second state "a", the state whose clip
    // is missing, and the unknown default state. The default then falls to index 0, the one state
    // left.
    ASSERT_EQ(logs.warnings.size(), 4u);
    for (const std::string& w : logs.warnings)
        EXPECT_NE(w.find("Anim/Bad.controller.json"), std::string::npos) << w;
    // A root that is not an object and text that does not parse both give no controller at all,
    // unlike the bad parts above.
    EXPECT_FALSE(AnimatorController::FromText("[1, 2]", "Anim/X", "Anim/X.controller.json"));
    EXPECT_FALSE(AnimatorController::FromText("{oops", "Anim/X", "Anim/X.controller.json"));
}

TEST_F(AnimatorTest, EnablingEntersTheDefaultStateFromTheStart) {
    const auto info = animator_->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_TRUE(info.loop);
    car_->SetActive(false);
    animator_->Play("part1", 0, 0.5f);
    car_->SetActive(true);  // a Play asked for while off wins over the default
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("part1"));
    // The earlier request is used up by the first activation, so switching off and on again enters
    // the default state.
    car_->SetActive(false);
    car_->SetActive(true);
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimatorTest, PlayTakesEffectAtOnceAndNormalisedTimeKeepsGrowingPastOne) {
    ASSERT_TRUE(animator_->Play("part1", 0, 0.5f));
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    EXPECT_NEAR(body_->transform().localPosition().x, 5.0f, 1e-4f);  // the pose at 1 s of 2
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    // 30 frames are 1 s, half of the 2 s clip, so normalised time goes from 0.5 to 1.0; the next
    // 60 frames add another 1.0 although the clip has ended.
    Steps(30);
    EXPECT_NEAR(Normalized(), 1.0f, 1e-4f);
    Steps(60);
    EXPECT_NEAR(Normalized(), 2.0f, 1e-4f);
    EXPECT_NEAR(body_->transform().localPosition().x, 10.0f, 1e-4f);  // held at the last frame
    ASSERT_TRUE(animator_->Play("part1", 0, 1.0f));
    EXPECT_FLOAT_EQ(Normalized(), 1.0f);
}

TEST_F(AnimatorTest, AnimatorAndStateSpeedsMultiply) {
    animator_->SetSpeed(2.0f);
    ASSERT_TRUE(animator_->Play("fast", 0, 0.0f));
    // The info reports the state's own speed of 2, not the product of 4 with the animator's speed.
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
    Steps(15);  // 0.5 s × 2 × 2 = the whole 2 s clip
    EXPECT_NEAR(Normalized(), 1.0f, 1e-4f);
    // Speed zero freezes the time while frames go on.
    animator_->SetSpeed(0.0f);
    Steps(10);
    EXPECT_NEAR(Normalized(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, RotationCurvesWriteTheirAxis) {
    ASSERT_TRUE(animator_->Play("spin", 0, 0.5f));
    // The clip's length is its last key, 1 s, so 0.5 falls at 0.5 s and 90 degrees per second
    // gives 45. The curve has no path, so it turns the animator's own object.
    EXPECT_NEAR(car_->transform().localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStatesOtherLayersAndAMissingControllerChangeNothing) {
    testsupport::LogCapture logs;
    ASSERT_TRUE(animator_->Play("part1", 0, 0.25f));
    EXPECT_FALSE(animator_->Play("part9", 0, 0.0f));
    // The controller's states all lie in layer 0, so layer 1 is refused even for a known name.
    // Each refusal logs a warning and leaves the running state and its time alone.
    EXPECT_FALSE(animator_->Play("idle", 1, 0.0f));
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("part1"));
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    EXPECT_EQ(logs.warnings.size(), 2u);
    EXPECT_NE(logs.warnings[0].find("part9"), std::string::npos);

    Animator* bare = SceneObject::Create("Bare")->AddComponent<Animator>();
    // With no controller, Play fails and the state info is blank with time 0.
    EXPECT_FALSE(bare->Play("idle"));
    EXPECT_TRUE(bare->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, PlayWithoutATimeKeepsTheRunningStateAndStartsAnotherAtZero) {
    Steps(12);
    const float before = Normalized();
    EXPECT_GT(before, 0.0f);
    EXPECT_TRUE(animator_->Play("idle"));
    // Exact equality: naming the running state without a time must not move it, not even to the
    // same moment by another calculation.
    EXPECT_EQ(Normalized(), before);
    EXPECT_TRUE(animator_->Play("part1"));
    EXPECT_EQ(Normalized(), 0.0f);
    EXPECT_TRUE(animator_->Play("idle", -1, 0.0f));  // -1: the layer that has it
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimatorTest, EventsFireOnceEachInTimeOrderWithTheirArguments) {
    ASSERT_TRUE(animator_->Play("part1", 0, 0.0f));
    // Begin sits at time 0 yet still appears after this clear, so Play itself does not send it;
    // the first step does.
    log_->calls.clear();
    // 29 frames are about 0.97 s, just short of Mid at 1 s.
    Steps(29);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"Begin()"}));
    // 79 frames in all are about 2.63 s, past End at 2 s. The controller lists Mid before Begin,
    // so the order seen here comes from the event times.
    Steps(50);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"Begin()", "Mid(a)", "End()"}));
    Steps(60);
    EXPECT_EQ(log_->calls.size(), 3u);
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryLoop) {
    log_->calls.clear();
    Steps(72);  // 2.4 s of a 1 s loop with an event at 0.5
    // The events fall at 0.5 s and 1.5 s; the next is due at 2.5 s, just after the 2.4 s run.
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"Tick()", "Tick()"}));
    EXPECT_NEAR(Normalized(), 2.4f, 1e-3f);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
    // The log accepts every message, so it has to go before an event can find no receiver.
    engine::Object::DestroyImmediate(log_);
    testsupport::LogCapture logs;
    ASSERT_TRUE(animator_->Play("idle", 0, 0.4f));
    // Six frames are 0.2 s, taking the 1 s clip from 0.4 to 0.6 and across Tick once.
    Steps(6);
    ASSERT_EQ(logs.warnings.size(), 1u);
    EXPECT_NE(logs.warnings[0].find("\"Tick\""), std::string::npos);
}

TEST_F(AnimatorTest, AReceiverThatDestroysTheAnimatorEndsTheWalkSafely) {
    ASSERT_TRUE(animator_->Play("part1", 0, 0.0f));
    log_->reactTo = "Begin";
    log_->reaction = [this] { engine::Object::DestroyImmediate(car_); };
    // Taken before the object is destroyed, because the reference then reads as empty while car_
    // would still hold the old address.
    const engine::Ref<SceneObject> car(car_);
    Steps(1);
    EXPECT_FALSE(car);
    Steps(90);  // nothing left to touch
}

TEST_F(AnimatorTest, AReceiverThatPlaysAnotherStateStopsTheOldStatesEvents) {
    ASSERT_TRUE(animator_->Play("part1", 0, 0.0f));
    log_->calls.clear();
    log_->reactTo = "Mid";
    log_->reaction = [this] { animator_->Play("spin", 0, 0.0f); };
    animator_->Tick(2.5f);  // Begin, Mid and End are all due in this one step
    // End is missing because Mid switched the state; the remainder of the 2.5 s step is not spent
    // on the new state either, which stays at 0.
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"Begin()", "Mid(a)"}));
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("spin"));
    EXPECT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, ControllersLoadByPathFromTemplates) {
    // The controller file is written before the prefab is loaded, since the prefab's "controller"
    // field names it by path without the ending.
    WriteAsset("Anim/Car.controller.json", kCarController);
    WriteAsset("Prefabs/Car.json", R"({"name": "Car", "components": [
        {"type": "Animator", "fields": {"controller": "Anim/Car", "speed": 1.5}}],
        "children": [{"name": "Body"}]})");
    auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Car");
    ASSERT_TRUE(tpl);
    SceneObject* car = engine::Instantiate(*tpl);
    auto* animator = car->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->controller()->name(), "Car");
    EXPECT_EQ(animator->speed(), 1.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    ASSERT_TRUE(animator->Play("part1", 0, 1.0f));
    // Time 1.0 is the clip's end at 2 s, where the curve reaches 10; the child is found by the
    // curve's path "Body" in the instantiated hierarchy.
    EXPECT_NEAR(car->FindChild("Body")->transform().localPosition().x, 10.0f, 1e-4f);

    SceneObject* copy = engine::Instantiate(car);  // the copy reads the same controller
    EXPECT_EQ(copy->GetComponent<Animator>()->controller(), animator->controller());
}

TEST_F(AnimatorTest, AMissingControllerFileLeavesTheAnimatorEmpty) {
    testsupport::LogCapture logs;
    WriteAsset("Prefabs/Lost.json",
               R"({"components": [{"type": "Animator", "fields": {"controller": "Anim/None"}}]})");
    SceneObject* lost = engine::Instantiate(*engine::Resources::Load<engine::Template>("Prefabs/Lost"));
    // The component itself is still created when its controller path leads nowhere; only the
    // controller is empty, so Play answers false.
    EXPECT_FALSE(lost->GetComponent<Animator>()->controller());
    EXPECT_FALSE(logs.warnings.empty());
    EXPECT_FALSE(lost->GetComponent<Animator>()->Play("idle"));
}
