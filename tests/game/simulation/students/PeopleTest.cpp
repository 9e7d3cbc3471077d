// The school's people on the real scene: the reception queue's geometry, the arrival's not-suit
// counter and cache, a student's study and drops, the teachers' stroll, and a car left in an accident
// restored at the next launch.
#include "../SchoolFixture.h"

#include "framework/core/PEventSystem.h"

using namespace simtest;

namespace {

class PeopleTest : public SchoolFixture {
protected:
    void SetUp() override { Boot(); }
};

// The queue runs from WaitQueue/1 toward -x and turns at WaitQueue/2 toward -z, in spacings of the
// polyline's length over MAX_QUEUE_STD_CNT (6): here 12 / 6 = 2.
TEST_F(PeopleTest, TheReceptionQueueTurnsAtItsSecondPoint) {
    engine::SceneObject* root = engine::SceneObject::Create("Reception");
    engine::SceneObject* queue = engine::SceneObject::Create("WaitQueue", root);
    const glm::vec3 points[] = {{0, 0, 0}, {-7.2f, 0, 0}, {-7.2f, 0, -4.8f}};
    for (int i = 0; i < 3; ++i) engine::SceneObject::Create(std::to_string(i + 1), queue)->transform().SetPosition(points[i]);
    engine::SceneObject::Create("NotSuitPoint", queue)->transform().SetPosition({-9, 0, 1.2f});
    ReceptionCenter reception(&root->transform());
    const glm::vec3 expected[] = {{0, 0, 0}, {-2, 0, 0}, {-4, 0, 0}, {-6, 0, 0}, {-7.2f, 0, -0.8f}, {-7.2f, 0, -2.8f}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = reception.CalWaitPoint(i);
        EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(p.z, expected[i].z, 1e-4f);
    }
    EXPECT_EQ(reception.STD_BORN_POINT(), points[2]);
    EXPECT_EQ(reception.STD_NOT_SUIT_BORN_POINT(), glm::vec3(-9, 0, -4.8f));
    EXPECT_NEAR(reception.CalNotSuitWaitPoint(3).z, 1.2f - 3.0f, 1e-4f);  // spacing 6 / 6
}

// With NOT_SUIT_STUDENT_COUNT 12 and no draw at or below the chance, every 13th drawn student wants a
// missing car; forced-suit and start-up students leave the counter alone.
TEST_F(PeopleTest, EveryThirteenthDrawnStudentWantsAMissingCar) {
    Player().UnlockSystem(SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID, false);
    EXPECT_EQ(School().ForceNotSuitCounter(), 0);
    School().AddRandomStudent(true, false);
    EXPECT_EQ(School().ForceNotSuitCounter(), 0);
    for (int i = 1; i <= 12; ++i) {
        Student* s = School().AddRandomStudent(false, false);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->IsNotSuit());
        EXPECT_EQ(School().ForceNotSuitCounter(), i);
    }
    Student* thirteenth = School().AddRandomStudent(false, false);
    ASSERT_NE(thirteenth, nullptr);
    EXPECT_TRUE(thirteenth->IsNotSuit());
    EXPECT_FALSE(Player().CarIsUnlock(std::to_string(thirteenth->TargetCarId())));
    EXPECT_EQ(School().ForceNotSuitCounter(), 0);
    EXPECT_TRUE(School().AddRandomStudent(false, true)->IsNotSuit());
}

// A newly unlocked kind sends one of its students at once, full reception or not, and leaves the
// not-suit counter alone.
TEST_F(PeopleTest, AnUnlockedKindSendsAStudentAtOnce) {
    while (!Reception().IsReceptionFull()) School().AddStudent(1, false);
    const int32_t counter = School().ForceNotSuitCounter();
    const size_t active = School().ActiveStudentList().size();
    Player().UnlockNewStudent(2, true);
    EXPECT_EQ(School().ActiveStudentList().size(), active + 1);
    EXPECT_EQ(School().ActiveStudentList().back()->Id(), 2);
    EXPECT_EQ(School().ForceNotSuitCounter(), counter);
    const auto& kinds = School().CurStudentWeightList();
    EXPECT_NE(std::find_if(kinds.begin(), kinds.end(), [](const StudentRandomObj* k) { return k->Id == 2; }), kinds.end());
}

// A student of a school that owns no car leaves as it is born, straight into the cache; a not-suit
// student whose wanted cars were all bought meanwhile takes an owned car.
TEST_F(PeopleTest, AStudentFindsATargetCarOrLeaves) {
    Player().GetNewCar("1003", false);
    Student* settled = School().AddStudent(1, true);  // kind 1 lacks no car now
    EXPECT_TRUE(Player().CarIsUnlock(std::to_string(settled->TargetCarId())));

    for (auto& [id, car] : *Player().Info()->CarMap) car->State = CarProperty::kAvailable;
    ASSERT_TRUE(Player().GetAllOwnCars().empty());
    Student* gone = School().AddStudent(1, false);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->StateType(), EStateType::STD_OUT_SCHOOL);
    const auto& active = School().ActiveStudentList();
    EXPECT_EQ(std::find_if(active.begin(), active.end(), [&](const auto& s) { return s.Get() == gone; }), active.end());
    const auto& cached = School().CachedStudentList();
    EXPECT_EQ(std::count_if(cached.begin(), cached.end(), [&](const auto& s) { return s.Get() == gone; }), 1);
}

// A student born again from the cache while its old place in the queue was not yet cleared (it went on
// without paying) holds one place, not two.
TEST_F(PeopleTest, AStudentBornAgainHoldsOnePlaceInTheQueue) {
    Student* s = School().AddStudent(1, false);
    s->ChangedState(EStateType::STD_SUBJECT_1, {0.0f});  // on without paying: still listed at the reception
    School().DestoyStudent(s);
    ASSERT_EQ(School().AddStudent(1, false), s);
    const auto& queue = Reception().QueuingStudents();
    EXPECT_EQ(std::count_if(queue.begin(), queue.end(), [&](const auto& q) { return q.Get() == s; }), 1);
}

// With no unlocked kind the arrival adds nobody, silently, and the school goes on.
TEST_F(PeopleTest, WithoutAnUnlockedKindNobodyArrives) {
    Player().Info()->StudentList->clear();
    PEventSystem::Instance().BroadcastEvent(PEvent::StudentUnlocked, this);  // no kind given: rebuilt only
    EXPECT_TRUE(School().CurStudentWeightList().empty());
    const size_t active = School().ActiveStudentList().size();
    EXPECT_EQ(School().AddRandomStudent(false, false), nullptr);
    StepSeconds(12);
    EXPECT_LE(School().ActiveStudentList().size(), active);  // some may leave; none comes
    EXPECT_EQ(Errors(), "");
}

TEST_F(PeopleTest, ALeftStudentIsReusedPreferringItsKindAndKeepsItsFigure) {
    Student* one = School().AddStudent(1, false);
    Student* two = School().AddStudent(2, false);
    engine::SkeletonFigure* figure = one->Figure();
    School().DestoyStudent(two);
    School().DestoyStudent(one);
    EXPECT_EQ(School().AddStudent(1, false), one);
    EXPECT_EQ(one->Figure(), figure);
    EXPECT_EQ(one->MachineState(), EStateType::STD_BORN);
    EXPECT_EQ(School().AddStudent(1, false), two);  // none of the kind left: the first cached
    EXPECT_EQ(two->Id(), 1);
}

TEST_F(PeopleTest, AStudyOfNoTimeIsDoneInsideTheCallAndDropsGoToTheirPoints) {
    Student* s = School().AddStudent(1, false);
    s->ChangedState(EStateType::STD_SUBJECT_1, {0.0f});
    const auto& ready = Sub1().BeReadyStudentList();
    EXPECT_NE(std::find_if(ready.begin(), ready.end(), [&](const auto& r) { return r.Get() == s; }), ready.end());
    EXPECT_EQ(s->transform().localScale(), glm::vec3(0.0f));

    // Set-out coins: 15 × 150 / 100 truncated when tapped, 15 untapped, both on point 2.
    ASSERT_EQ(s->TargetCarId(), 1001);
    DropPoint* two = Ctrl().GetDropPoint(2);
    const engine::Decimal before = two->DropCoin();
    s->DoSetOutDrop(true);
    EXPECT_EQ(two->DropCoin() - before, engine::Decimal(22));
    s->DoSetOutDrop(false);
    EXPECT_EQ(two->DropCoin() - before, engine::Decimal(37));

    // A phase drop is popularity when the draw is at or below PopDropPro (0.3), else coins.
    struct Case {
        float draw;
        bool popularity;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.3f, true}, Case{0.31f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.draw);
        random_->values.push_back(c.draw);
        s->DoPartDrop(4);
        EXPECT_EQ(s->IsDropPopularity(), c.popularity);
        EXPECT_EQ(s->PartDropPop(), c.popularity ? 2 : 0);
        EXPECT_EQ(s->PartDropCoin(), engine::Decimal(c.popularity ? 0 : 20));
    }
    EXPECT_EQ(Ctrl().GetDropPoint(4)->DropPopularity(), 4);
    EXPECT_EQ(Ctrl().GetDropPoint(4)->DropCoin(), engine::Decimal(40));
}

// A strolling teacher waits 2 s of real time at each target at any speed, while its walk follows the
// speed; its next target is at least 2 away.
TEST_F(PeopleTest, ATeachersStrollWaitsInRealTimeAndWalksAtTheGameSpeed) {
    Player().LevelUpStaff(2, true);
    Player().RuntimeInfo()->RefreshStaff(true);
    Teacher* teacher = School().TeacherList().back().Get();
    ASSERT_EQ(teacher->MachineState(), EStateType::TCHR_IDLE);
    random_->floats.assign(64, 1.0f);  // every stroll point at the far corner, TeacherLimit/2
    Player().RuntimeInfo()->IsBoosting = true;  // speed 3
    Step(2);
    // Just placed: it stands on its stroll target and waits.
    const glm::vec3 start = teacher->transform().position();
    StepSeconds(1.9f);
    EXPECT_EQ(teacher->transform().position(), start);
    StepSeconds(0.3f);
    const glm::vec3 moved = teacher->transform().position();
    EXPECT_NE(moved, start);
    StepSeconds(0.1f);
    EXPECT_NEAR(glm::distance(teacher->transform().position(), moved), 3.0f * 3.0f * 0.1f, 0.15f);
}

TEST_F(PeopleTest, AStrollPointIsAtLeastTheDistanceAway) {
    const glm::vec3 centre{8, 0, -5.5f};  // the middle of TeacherLimit 1 (5, -8) and 2 (11, -3)
    random_->floats = {0.5f, 0.5f, 0.0f, 0.0f};
    const glm::vec3 far = School().GetTeacherRandomPos(centre, 2.0f);
    EXPECT_GE(glm::distance(far, centre), 2.0f);
    EXPECT_EQ(far, glm::vec3(5, 0, -8));
    random_->floats = {0.5f, 0.5f};
    EXPECT_EQ(School().GetTeacherRandomPos(centre, 0.0f), centre);
    random_->floats.clear();  // every draw at the same point: the tries are capped
    EXPECT_EQ(School().GetTeacherRandomPos(glm::vec3(5, 0, -8), 2.0f), glm::vec3(5, 0, -8));
}

// A teacher saved with its car in accident step 1 gets the car back at launch, before any lesson: the
// teacher rides in it, the step starts afresh without charging again.
TEST_F(PeopleTest, ACarLeftInAnAccidentIsRestoredAtItsSavedStep) {
    StaffProperty& record = *Player().RuntimeInfo()->TeacherList().front();
    Teacher* teacher = School().TeacherList().front().Get();
    if (Car* busy = teacher->AttachCar()) busy->RepairCompleted();  // the lesson of the first frames ends
    ASSERT_TRUE(StepUntil([&] { return teacher->MachineState() == EStateType::TCHR_IDLE && School().ExitsIdleTeacher(); }, 5));
    record.FailedPhase = 1;
    record.FailedAnim = "part3_FAIL";
    record.DriveCarId = 1002;
    const int32_t popularity = Player().Info()->Popularity;
    CarCenter relaunched(Cars().CachedTransform());
    ASSERT_EQ(relaunched.CarList().size(), 1u);
    Car* car = relaunched.CarList().front().Get();
    EXPECT_TRUE(relaunched.IdleCarList().empty());
    EXPECT_EQ(car->Id(), 1002);
    EXPECT_EQ(car->AttachTeacher(), teacher);
    EXPECT_EQ(teacher->MachineState(), EStateType::TCHR_TEACHING);
    Step(2);
    EXPECT_TRUE(car->IsAccidentNow());
    EXPECT_EQ(car->AccidentStep(), 1);
    EXPECT_TRUE(Player().RuntimeInfo()->IsPhaseTriggerAccident(3));
    StepSeconds(59);  // step 1 lasts 60 s and has not been charged again
    EXPECT_EQ(Player().Info()->Popularity, popularity);
    StepSeconds(2);
    EXPECT_EQ(Player().Info()->Popularity, popularity - 4);
}

}  // namespace
