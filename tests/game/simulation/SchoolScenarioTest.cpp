// The school run end to end on the real scene and tables: arrival, queue, payment with the enrolment
// coins, subject 1, the dispatch of car and teacher, the set-out and the lesson with its drops,
// graduation, and an accident that costs popularity until it is repaired.
#include "SchoolFixture.h"

#include "engine/core/OwnerToken.h"
#include "framework/core/PEventSystem.h"

using namespace simtest;

namespace {

// Counts the bus events the pick-ups and the accident raise.
class EventCounter : public IPEventHandler {
public:
    EventCounter() {
        for (PEvent e : {PEvent::CoinChanged, PEvent::PopularityChanged, PEvent::StudentCompleted})
            PEventSystem::Instance().RegisterEvent(e, this, &token_);
    }
    ~EventCounter() override { PEventSystem::Instance().UnRegisterEvents(this); }
    bool OnEvent(PEvent evt, const PEventInfo&) override {
        ++counts[evt];
        return true;
    }
    std::map<PEvent, int> counts;

private:
    engine::OwnerToken token_;
};

class SchoolScenarioTest : public SchoolFixture {
protected:
    Car* TheCar() { return Cars().CarList().front().Get(); }
    Teacher* TheTeacher() { return School().TeacherList().front().Get(); }
    int32_t Graduates() { return Player().Info()->GraduatesNums(); }
    // Runs lessons until `count` more set-out bubbles have been tapped.
    void TapSetOuts(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 60)) << "no car came to set out";
            ui_.TapAllSetOuts();
        }
    }
};

TEST_F(SchoolScenarioTest, AStudentGoesFromTheGateToGraduationAndAnAccidentWaitsForItsRepair) {
    Boot();
    Player().UnlockSystem(Subject23Center::ACCIDENT_SYSTEM_ID, false);
    EventCounter events;

    // The first run has one teacher and so one car; the start-up sent one student of each kind of start
    // (the scripted counts are the low ends): one queueing, one studying, one finished.
    ASSERT_EQ(Cars().CarList().size(), 1u);
    ASSERT_EQ(School().TeacherList().size(), 1u);
    EXPECT_EQ(School().ActiveStudentList().size(), 3u);
    ui_.timeOutSetOuts = false;

    // Dispatch: the finished start-up student, the idle car and the idle teacher are bound; the teacher
    // walks to the car while the car drives up.
    ASSERT_TRUE(StepUntil([&] { return TheTeacher()->MachineState() == EStateType::TCHR_MOVE_2_CAR; }, 2));
    EXPECT_FALSE(Cars().IsCanDepart);

    // Arrival: a student comes every NEW_STD_ENTER_TIME seconds (5) while the reception has room.
    const size_t before = School().ActiveStudentList().size();
    StepSeconds(5.1f);
    EXPECT_EQ(School().ActiveStudentList().size(), before + 1);

    // Payment: the head pays for PAY_NEED_TIME and walks to subject 1, dropping the enrolment coins of
    // its car (1001: 10) on drop point 1; a tap on the point credits them.
    ASSERT_TRUE(StepUntil([&] { return Reception().PayingStudent() != nullptr; }, 20));
    engine::Ref<Student> payer = Reception().PayingStudent();
    EXPECT_EQ(payer->TargetCarId(), 1001);
    ASSERT_TRUE(StepUntil([&] { return payer->StateType() == EStateType::STD_SUBJECT_1_BEFORE; }, 3));
    DropPoint* enrolment = Ctrl().GetDropPoint(1);
    EXPECT_EQ(enrolment->DropCoin(), engine::Decimal(10));
    const engine::Decimal coinBefore = Player().Info()->Coin;
    enrolment->OnClickPickUpItem();
    EXPECT_EQ(Player().Info()->Coin, coinBefore + 10);
    EXPECT_EQ(enrolment->DropCoin(), engine::Decimal(0));
    EXPECT_EQ(events.counts[PEvent::CoinChanged], 1);  // when the flight lands
    ASSERT_TRUE(StepUntil([&] { return payer->StateType() == EStateType::STD_SUBJECT_1; }, 10));

    // The set-out bubble shows once car, teacher and student are in.
    ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 20));
    Car* car = TheCar();
    engine::Ref<Student> rider = car->AttachStudent();
    ASSERT_TRUE(rider);
    EXPECT_EQ(TheTeacher()->MachineState(), EStateType::TCHR_TEACHING);
    EXPECT_EQ(rider->MachineState(), EStateType::STD_SUBJECT_23);
    EXPECT_EQ(TheTeacher()->transform().localScale(), glm::vec3(0.0f));

    // Set-out by a tap: the set-out coins 15 × 150 % on point 2; the lesson drops its coins (20) on the
    // first drop phase's point (3), shows both pass banners and makes one graduate.
    ui_.TapAllSetOuts();
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), engine::Decimal(22));
    const std::vector<std::string> script{"sound:kemu2_start", "part2_start", "drop:3",  "sound:kemu_pass",
                                          "part2_end",         "sub_pass:2",  "effect:Effect/carDust",
                                          "sound:car_drive",   "part3",       "sound:kemu3_start",
                                          "part4_start",       "sound:kemu_pass", "part4_end",
                                          "sub_pass:4",        "effect:Effect/carDust", "sound:car_back",
                                          "part5"};
    EXPECT_EQ(Sub23().WriteLifeScript(false, 0, 2), script);
    EXPECT_EQ(Graduates(), 0);
    ASSERT_TRUE(StepUntil([&] { return Graduates() == 1; }, 40));
    EXPECT_EQ(Player().Info()->GraduatesStudents.back(), rider->Id());
    EXPECT_EQ(Ctrl().GetDropPoint(3)->DropCoin(), engine::Decimal(20));
    ASSERT_EQ(ui_.passes.size(), 2u);
    EXPECT_EQ(ui_.passes[0].sprite, "SubjectPass$kemu2");
    EXPECT_EQ(ui_.passes[1].sprite, "SubjectPass$kemu3");
    EXPECT_EQ(events.counts[PEvent::StudentCompleted], 1);
    EXPECT_EQ(rider->StateType(), EStateType::STD_OUT_SCHOOL);
    EXPECT_EQ(TheTeacher()->MachineState(), EStateType::TCHR_IDLE);
    EXPECT_EQ(Cars().IdleCarList().size(), 1u);
    EXPECT_FALSE(car->sceneObject()->activeSelf());

    // The first ACCIDENT_PROTECT_CNT (3) set-outs with accidents unlocked never fail; two more lessons.
    TapSetOuts(2);
    ASSERT_TRUE(StepUntil([&] { return Graduates() == 3; }, 60));
    EXPECT_EQ(Sub23().AccidentProtectCount(), 0);

    // The fourth set-out rolls at or below ACCIDENT_TRIGGER_PROP and fails at phase 2 (the first
    // weighted candidate); the failure state reopens the gate, and each accident step costs the store's
    // AccidentPunishment entry: 2 popularity when step 0 (30 s) runs out.
    random_->values.push_back(0.0f);
    TapSetOuts(1);
    ASSERT_TRUE(Sub23().LastWasAccident());
    EXPECT_EQ(car->LifeAnimNames(), std::vector<std::string>{"part2_FAIL"});
    ASSERT_TRUE(StepUntil([&] { return car->IsAccidentNow(); }, 10));
    EXPECT_TRUE(Cars().IsCanDepart);
    EXPECT_TRUE(Player().RuntimeInfo()->IsPhaseTriggerAccident(2));
    const StaffProperty& record = *Player().RuntimeInfo()->TeacherList().front();
    EXPECT_EQ(record.FailedPhase, 0);
    EXPECT_EQ(record.FailedAnim.value_or(""), "part2_FAIL");
    EXPECT_EQ(record.DriveCarId, car->Id());
    const int32_t popularity = Player().Info()->Popularity;
    StepSeconds(30.5f);
    EXPECT_EQ(Player().Info()->Popularity, popularity - 2);
    EXPECT_EQ(record.FailedPhase, 1);
    EXPECT_EQ(Graduates(), 3);
    ASSERT_FALSE(ui_.flights.empty());
    EXPECT_EQ(ui_.flights.back().amount, engine::Decimal(-2));

    // The repair is ordered (the theatre's action): the accident stops costing; the repairman clears
    // it and carries the car away; the student leaves without graduating, teacher and car are idle.
    car->BeforeCompleted();
    EXPECT_FALSE(car->IsAccidentNow());
    EXPECT_EQ(record.FailedPhase, -1);
    StepSeconds(65);
    EXPECT_EQ(Player().Info()->Popularity, popularity - 2);
    EXPECT_EQ(record.FailedPhase, -1);
    engine::Ref<Student> failed = car->AttachStudent();
    car->ClearAccidentEffect();
    car->RepairCompleted();
    EXPECT_FALSE(Player().RuntimeInfo()->IsPhaseTriggerAccident(2));
    EXPECT_EQ(Graduates(), 3);
    EXPECT_EQ(failed->StateType(), EStateType::STD_OUT_SCHOOL);
    EXPECT_EQ(TheTeacher()->MachineState(), EStateType::TCHR_IDLE);
    EXPECT_EQ(Cars().IdleCarList().size(), 1u);

    // The school goes on: the next lesson is dispatched.
    ASSERT_TRUE(StepUntil([&] { return !ui_.pending.empty(); }, 60));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
