// The school's edge cases on the real scene and tables: which timers follow the game speed, the full
// reception, a lesson without an idle car or teacher, the student who wants a missing car, the
// accident roll (protection count, taken phases, a car's own weights) and the staff's work and rest.
#include "SchoolFixture.h"

#include "framework/app/App.h"
#include "simulation/staff/Staff.h"

using namespace simtest;

namespace {

class SchoolEdgeCasesTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        ui_.timeOutSetOuts = false;
    }
    void SetSpeed(bool boost, bool magneto) {
        Player().RuntimeInfo()->IsBoosting = boost;
        Player().RuntimeInfo()->IsMagnetoEffecting = magneto;
        Step(1);  // the runtime state derives the speed in its tick
    }
    // Frames until `done` holds, counting from now; -1 when it does not within `maxSeconds`.
    template <class F>
    int FramesUntil(F done, float maxSeconds) {
        for (int i = 0; i <= static_cast<int>(maxSeconds * 30.0f); ++i) {
            if (done()) return i;
            Step(1);
        }
        return -1;
    }
    // A second car, out of the lessons' way (the only teacher is busy with the first one).
    Car* SpareCar(int32_t id) {
        Cars().AddCar();
        return Cars().CallCar(id);
    }
};

struct SpeedCase {
    const char* name;
    bool boost;
    bool magneto;
    float speed;
};
const SpeedCase kSpeeds[] = {{"normal", false, false, 1.0f}, {"boost", true, false, 3.0f}, {"magneto", false, true, 0.5f}};

// Paying (PAY_NEED_TIME 1.5 s) and studying (COMPLETED_SUB1_TIME 8 s) run at the game speed.
TEST_F(SchoolEdgeCasesTest, PaymentAndStudyRunAtTheGameSpeed) {
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(c.name);
        SetSpeed(c.boost, c.magneto);
        EXPECT_FLOAT_EQ(Player().RuntimeInfo()->GameSpeed, c.speed);
        ASSERT_GE(FramesUntil([&] { return Reception().PayingStudent() == nullptr; }, 10), 0);
        ASSERT_GE(FramesUntil([&] { return Reception().PayingStudent() != nullptr; }, 30), 0);
        engine::Ref<Student> payer = Reception().PayingStudent();
        const int pay = FramesUntil([&] { return payer->StateType() != EStateType::STD_BORN; }, 10);
        EXPECT_NEAR(pay, 1.5f / c.speed * 30.0f, 1.5f);
        ASSERT_GE(FramesUntil([&] { return payer->MachineState() == EStateType::STD_SUBJECT_1; }, 20), 0);
        const int study = FramesUntil([&] {
            const auto& ready = Sub1().BeReadyStudentList();
            return std::any_of(ready.begin(), ready.end(), [&](const auto& s) { return s.Get() == payer.Get(); }) ||
                   payer->MachineState() != EStateType::STD_SUBJECT_1;
        }, 30);
        EXPECT_NEAR(study, 8.0f / c.speed * 30.0f, 1.5f);
    }
}

// The arrival timer, the angry wait and the accident steps run on the frame time at every speed; walks
// and the car's animator follow the speed.
TEST_F(SchoolEdgeCasesTest, ArrivalAngryWaitAndAccidentStepsIgnoreTheGameSpeed) {
    Player().UnlockSystem(SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID, false);
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(c.name);
        SetSpeed(c.boost, c.magneto);
        const float arrivalStart = School().NewSTDTimer();
        Step(15);
        EXPECT_NEAR(School().NewSTDTimer() - arrivalStart, 0.5f, 0.05f);

        Student* angry = School().AddStudent(1, true);  // kind 1 wants car 1003, which the first run lacks
        ASSERT_TRUE(angry != nullptr && angry->IsNotSuit());
        ASSERT_GE(FramesUntil([&] { return Reception().AngryStudent() == angry; }, 30), 0);
        EXPECT_EQ(ui_.notSuitShown.back(), 1);
        const int wait = FramesUntil([&] { return angry->StateType() == EStateType::STD_NOT_SUIT_OUT_SCHOOL; }, 30);
        EXPECT_NEAR(wait, 20.0f * 30.0f, 1.5f);
        ASSERT_GE(FramesUntil([&] { return angry->StateType() == EStateType::STD_OUT_SCHOOL; }, 30), 0);
    }
    EXPECT_EQ(ui_.notSuitHidden, 3);
    Car* car = Cars().CarList().front().Get();
    ASSERT_TRUE(StepUntil([&] { return car->sceneObject()->activeSelf(); }, 30));
    SetSpeed(true, false);
    Step(1);  // the cars tick before the player data in a frame: they see the new speed one frame later
    EXPECT_FLOAT_EQ(car->GetCarObj()->GetComponent<engine::Animator>()->speed(), 3.0f);
}

TEST_F(SchoolEdgeCasesTest, AnAccidentStepLastsItsTimeAtAnySpeed) {
    SetSpeed(true, false);
    Car* car = SpareCar(1001);
    car->StartAccident(0, "part3_FAIL");
    const int32_t popularity = Player().Info()->Popularity;
    StepSeconds(29.5f);
    EXPECT_EQ(Player().Info()->Popularity, popularity);  // not 10 s at speed 3
    StepSeconds(1.0f);
    EXPECT_EQ(Player().Info()->Popularity, popularity - 2);
    EXPECT_NEAR(car->GetAccidentTime(), 30.5f, 0.1f);
    EXPECT_EQ(car->GetFailedPhase(), 3);
}

// A not-suit student goes on to subject 1 when its car becomes the player's: before it is the head of
// its line (no prompt), or during the wait (the prompt closes that frame).
TEST_F(SchoolEdgeCasesTest, AStudentWhoseCarArrivesGoesOn) {
    Player().UnlockSystem(SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID, false);
    struct Case {
        const char* name;
        bool buyFirst;
        size_t prompts;
    };
    const Case cases[] = {{"bought during the wait", false, 1}, {"bought before the head", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t promptsBefore = ui_.notSuitShown.size();
        Student* student = School().AddStudent(1, true);
        ASSERT_NE(student, nullptr);
        const int32_t wanted = student->TargetCarId();
        if (c.buyFirst) Player().GetNewCar(std::to_string(wanted), false);
        if (!c.buyFirst) {
            ASSERT_GE(FramesUntil([&] { return Reception().AngryStudent() == student; }, 30), 0);
            StepSeconds(2);
            Player().GetNewCar(std::to_string(wanted), false);
        }
        ASSERT_GE(FramesUntil([&] { return student->StateType() == EStateType::STD_SUBJECT_1_BEFORE; }, 30), 0);
        EXPECT_EQ(ui_.notSuitShown.size() - promptsBefore, c.prompts);
        EXPECT_EQ(Reception().AngryStudent(), nullptr);
        // The next not-suit student wants another missing car, or none is left: a car is bought per case.
    }
}

// A full reception (MAX_QUEUE_STD_CNT 6) holds the arrival back; the timer keeps growing, and a student
// comes in the first frame with room, the timer starting again from 0.
TEST_F(SchoolEdgeCasesTest, AFullReceptionHoldsTheArrivalUntilThereIsRoom) {
    Player().RuntimeInfo()->IsBoosting = false;
    while (!Reception().IsReceptionFull()) School().AddStudent(1, false);
    const size_t active = School().ActiveStudentList().size();
    ASSERT_GE(FramesUntil([&] { return School().NewSTDTimer() > 6.0f; }, 10), 0);
    EXPECT_EQ(School().ActiveStudentList().size(), active);
    // The room appears in the reception's tick, after the arrival's: the student comes the next frame.
    ASSERT_GE(FramesUntil([&] { return !Reception().IsReceptionFull(); }, 60), 0);
    Step(1);
    EXPECT_LT(School().NewSTDTimer(), 0.1f);
    EXPECT_EQ(School().ActiveStudentList().size(), active + 1);
}

// Finished students wait while the only car is out; a hired teacher brings exactly one more car, and
// the waiting student is dispatched to it.
TEST_F(SchoolEdgeCasesTest, WithoutAnIdleCarOrTeacherFinishedStudentsWaitUntilATeacherIsHired) {
    ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 20));
    ASSERT_TRUE(StepUntil([&] { return !Sub1().BeReadyStudentList().empty(); }, 40));
    StepSeconds(5);
    EXPECT_FALSE(Sub1().BeReadyStudentList().empty());
    EXPECT_TRUE(School().IdleTeacherList().empty());
    EXPECT_FALSE(Cars().ExitsIdleCar());

    Cars().IsCanDepart = true;  // the gate alone is not enough: no idle car, no idle teacher
    StepSeconds(1);
    EXPECT_EQ(Cars().CarList().size(), 1u);
    const size_t ready = Sub1().BeReadyStudentList().size();
    Player().LevelUpStaff(2, true);
    Player().RuntimeInfo()->RefreshStaff(true);
    EXPECT_EQ(Cars().CarList().size(), 2u);
    EXPECT_EQ(School().TeacherList().size(), 2u);
    Step(2);
    EXPECT_EQ(Sub1().BeReadyStudentList().size(), ready - 1);
    EXPECT_EQ(School().TeacherList()[1]->MachineState(), EStateType::TCHR_MOVE_2_CAR);
}

// The accident roll of a set-out, straight on an idle car: the protection count is used only while
// accidents are unlocked; a taken phase drops instead; a car's own [phase, extra] weighs in for itself.
TEST_F(SchoolEdgeCasesTest, TheAccidentRollFollowsTheProtectionCountAndTheTakenPhases) {
    Car* car = SpareCar(1001);
    auto setOut = [&](float roll) {
        random_->values.push_back(roll);
        Sub23().CarAllReady(car);
        return Sub23().LastWasAccident();
    };
    struct Step {
        const char* what;
        bool unlocked;
        bool accident;
        int32_t protectLeft;
    };
    const Step steps[] = {{"locked", false, false, 3},   {"locked again", false, false, 3},
                          {"protected 1", true, false, 2}, {"protected 2", true, false, 1},
                          {"protected 3", true, false, 0}, {"rolled", true, true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.unlocked) Player().UnlockSystem(Subject23Center::ACCIDENT_SYSTEM_ID, false);
        random_->values.clear();
        EXPECT_EQ(setOut(0.0f), s.accident);
        EXPECT_EQ(Sub23().AccidentProtectCount(), s.protectLeft);
    }
    EXPECT_EQ(random_->weightLog.back(), (std::vector<int32_t>{30, 40, 30}));  // phases 2, 3, 4
    EXPECT_FALSE(setOut(0.09f));  // above ACCIDENT_TRIGGER_PROP 0.08
    EXPECT_GT(Sub23().LastDropPhase(), 0);

    // Another car fails at every phase that can fail: the set-out drops instead.
    RuntimeProperty& runtime = *Player().RuntimeInfo();
    for (int32_t p : {2, 3, 4}) runtime.HandleAccidentPhaseList(true, p);
    EXPECT_FALSE(setOut(0.0f));
    EXPECT_GT(Sub23().LastDropPhase(), 0);
    for (int32_t p : {2, 3, 4}) runtime.HandleAccidentPhaseList(false, p);

    // Car 1007 weighs phase 2 with 15 more, for its own roll only.
    car->SetData(1007);
    EXPECT_TRUE(setOut(0.0f));
    EXPECT_EQ(random_->weightLog.back(), (std::vector<int32_t>{45, 40, 30}));
    runtime.HandleAccidentPhaseList(false, Sub23().LastAccidentPhase());
    car->SetData(1001);
    EXPECT_TRUE(setOut(0.0f));
    EXPECT_EQ(random_->weightLog.back(), (std::vector<int32_t>{30, 40, 30}));
}

// The script of a failing set-out ends at its failure state; the phases before it play whole.
TEST_F(SchoolEdgeCasesTest, AFailingScriptEndsAtItsFailureState) {
    const std::vector<std::string> atThree{"sound:kemu2_start", "part2_start", "sound:kemu_pass", "part2_end",
                                           "sub_pass:2",        "effect:Effect/carDust", "part3_FAIL"};
    EXPECT_EQ(Sub23().WriteLifeScript(true, 3, 0), atThree);
    EXPECT_EQ(Sub23().WriteLifeScript(true, 2, 0), std::vector<std::string>{"part2_FAIL"});
    const auto dropAtFour = Sub23().WriteLifeScript(false, 0, 4);
    EXPECT_NE(std::find(dropAtFour.begin(), dropAtFour.end(), "drop:5"), dropAtFour.end());
}

// The marmot (WorkTime 30 at level 1) hired at T works until T + 30, rests until T + 60, works again;
// the frame that stamps the rest still asks for work, the rest follows one frame later.
TEST_F(SchoolEdgeCasesTest, CentreStaffWorkAndRestByTheGameClock) {
    Player().LevelUpStaff(101, true);
    ASSERT_EQ(School().CenterStaffMap().size(), 1u);
    Staff* marmot = School().CenterStaffMap().begin()->second.Get();
    const int64_t hired = App::Instance()->NowUnixTime();
    EXPECT_EQ(Player().GetStaffProperty(101)->RestTime, hired);
    struct Moment {
        int64_t at;
        EStateType state;
    };
    const Moment moments[] = {{1, EStateType::STAFF_WORK},  {29, EStateType::STAFF_WORK},
                              {31, EStateType::STAFF_REST}, {59, EStateType::STAFF_REST},
                              {61, EStateType::STAFF_WORK}, {89, EStateType::STAFF_WORK},
                              {91, EStateType::STAFF_REST}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        ASSERT_GE(FramesUntil([&] { return App::Instance()->NowUnixTime() >= hired + m.at; }, 40), 0);
        Step(2);
        EXPECT_EQ(marmot->StateType(), m.state);
    }
}

// Bad content is named and skipped: a drop on a point that does not exist, a car whose model lacks a
// state of its script.
TEST_F(SchoolEdgeCasesTest, BadContentIsNamedAndTheSchoolGoesOn) {
    Ctrl().ResDrop(9, engine::Decimal(5), 0);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("drop point 9"), std::string::npos);
    Car* car = SpareCar(1001);
    car->SetOut({"part9", "part5"}, false, 0);
    EXPECT_NE(errors_.back().find("part9"), std::string::npos);
    EXPECT_EQ(car->LifeAnimNames().front(), "part5");
}

}  // namespace
