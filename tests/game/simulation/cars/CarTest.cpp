// A car's lesson on the real scene: who gets in when during the pick-up, the door and the set-out
// bubble after the last shake, the dispatch gate reopening at the first end state, and the script's
// commands that do nothing when malformed.
#include "../SchoolFixture.h"

using namespace simtest;

namespace {

class CarTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        ui_.timeOutSetOuts = false;
        ASSERT_TRUE(StepUntil([&] { return Teacher0()->MachineState() == EStateType::TCHR_MOVE_2_CAR; }, 2));
        car_ = Cars().CarList().front().Get();
    }
    Teacher* Teacher0() { return School().TeacherList().front().Get(); }
    Car* car_ = nullptr;
};

// The teacher (put next to the meeting point) arrives before the car has driven up (part1, 3 s): it gets in only when
// the drive ends; the bubble shows once the last of the three is in and its shake (1 s) is over.
TEST_F(CarTest, PartnersGetInOnlyOnceTheCarIsThereAndTheDoorClosesAfterTheLastShake) {
    Teacher* teacher = Teacher0();
    teacher->transform().SetPosition(Sub23().EnterPaths().back() + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return glm::distance(teacher->transform().position(), Sub23().EnterPaths().back()) <= 0.1f; }, 5));
    Step(2);
    EXPECT_FALSE(car_->IsCarReady());
    EXPECT_EQ(teacher->MachineState(), EStateType::TCHR_MOVE_2_CAR);
    ASSERT_TRUE(StepUntil([&] { return car_->IsCarReady(); }, 5));
    EXPECT_EQ(teacher->MachineState(), EStateType::TCHR_TEACHING);
    Student* student = car_->AttachStudent();
    ASSERT_TRUE(StepUntil([&] { return student->MachineState() == EStateType::STD_SUBJECT_23; }, 10));
    EXPECT_TRUE(ui_.setOutPops.empty());  // the last shake is still running
    StepSeconds(1.1f);
    EXPECT_EQ(ui_.setOutPops.size(), 1u);
}

// The gate reopens when the first end state completes (part2_end), not at part2_start.
TEST_F(CarTest, TheDispatchGateReopensWhenTheFirstEndStateCompletes) {
    ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 20));
    ui_.TapAllSetOuts();
    EXPECT_FALSE(Cars().IsCanDepart);
    StepSeconds(2.9f);  // inside part2_start (3 s)
    EXPECT_FALSE(Cars().IsCanDepart);
    StepSeconds(0.3f);
    EXPECT_FALSE(Cars().IsCanDepart);  // part2_end (2 s) is playing
    StepSeconds(2.0f);
    EXPECT_TRUE(Cars().IsCanDepart);
    EXPECT_TRUE(car_->IsOnLesson());
}

// Malformed commands are dropped without effect; an unknown state is named and skipped.
TEST_F(CarTest, MalformedCommandsAreDroppedAndTheScriptGoesOn) {
    ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 20));
    ui_.pending.clear();
    const engine::Decimal onPoints = Ctrl().GetDropPoint(3)->DropCoin();
    const size_t passes = ui_.passes.size();
    car_->SetOut({"drop:x", "drop:", "sub_pass:y", "sound:", "effect:", "sub_pass:3", "part3"}, false, 0);
    EXPECT_EQ(car_->LifeAnimNames().front(), "part3");  // the commands before it took no time
    EXPECT_EQ(Ctrl().GetDropPoint(3)->DropCoin(), onPoints);
    EXPECT_EQ(ui_.passes.size(), passes);  // phase 3 has no banner
    ASSERT_TRUE(StepUntil([&] { return !car_->IsOnLesson(); }, 10));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
