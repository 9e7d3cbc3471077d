// The repairman on the real scene and tables: a broken car handed to him (as the accident theatre does)
// is repaired by his sequence of 0.1 s and his three clips (1 + 2 + 1.5 s): the figure carries the car
// off, the car comes back whole and idle, a story book lies where it stood, and a new repair can be
// ordered. During his rest period a repair waits for his next work period.
#include "../SchoolFixture.h"

#include "data/player/StaffType.h"
#include "framework/app/App.h"
#include "simulation/staff/Repairman.h"

using namespace simtest;

namespace {

constexpr float kSequence = 0.1f + 1.0f + 2.0f + 1.5f;

class RepairmanTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        ui_.timeOutSetOuts = false;
        Cars().AddCar();
        Player().LevelUpStaff(102, true);
        repairman_ = engine::ComponentCast<Repairman>(
            School().CenterStaffMap().Get(static_cast<int32_t>(StaffType::RepairMan))->Get());
        ASSERT_NE(repairman_, nullptr);
        Step(2);
    }
    // A second car, out of the lessons' way, in an accident whose failure clip has played out.
    void Break() {
        car_ = Cars().CallCar(1001);
        ASSERT_NE(car_, nullptr);
        car_->StartAccident(0, "part2_FAIL");
        StepSeconds(2.0f);
        ASSERT_TRUE(car_->IsAccidentNow());
    }
    // What the theatre does when the player sends the repairman.
    void OrderRepair(bool isAd) {
        car_->BeforeCompleted();
        School().SetReqairmanCar(car_, isAd);
    }
    int32_t Charges() const { return Player().GetStaffProperty(102)->RepairCount; }
    static engine::SceneObject* BookAt(const glm::vec3& local) {
        engine::SceneObject* cars = Cars().CachedSceneObject();
        for (size_t i = 0; i < cars->childCount(); ++i) {
            engine::SceneObject* child = cars->GetChild(i);
            if (child->name() == "book" && child->activeSelf() && child->transform().localPosition() == local) return child;
        }
        return nullptr;
    }

    Car* car_ = nullptr;
    Repairman* repairman_ = nullptr;
};

TEST_F(RepairmanTest, ABrokenCarIsRepairedByHisSequence) {
    Break();
    const glm::vec3 place = car_->GetCarLocalPosition();
    const int32_t charges = Charges();
    OrderRepair(false);
    EXPECT_EQ(Charges(), charges - 1);
    EXPECT_TRUE(School().ReqairManIsWork());
    EXPECT_EQ(repairman_->RepairCar(), car_);
    Step(2);
    ASSERT_TRUE(repairman_->IsWorking());
    engine::SceneObject* figure = repairman_->RepairmanObj();
    ASSERT_NE(figure, nullptr);

    StepSeconds(0.1f + 1.0f + 0.2f);  // landed: the accident marks are gone, the figure works over the car
    EXPECT_EQ(figure->transform().localPosition(), glm::vec3(place.x, -1.0f, place.z));
    StepSeconds(2.0f);  // lifting off: the figure carries the car's model
    ASSERT_NE(car_->GetCarObj(), nullptr);
    EXPECT_TRUE(car_->GetCarObj()->transform().parent()->sceneObject()->name() == "carroot");

    ASSERT_TRUE(StepUntil([&] { return !School().ReqairManIsWork(); }, 2.0f));
    EXPECT_FALSE(repairman_->IsWorking());
    EXPECT_EQ(repairman_->RepairCar(), nullptr);
    EXPECT_EQ(repairman_->RepairmanObj(), nullptr);
    EXPECT_EQ(car_->GetCarObj()->transform().parent(), &car_->transform());
    EXPECT_FALSE(car_->IsAccidentNow());
    EXPECT_NE(BookAt(place), nullptr);
    EXPECT_EQ(ui_.interactiveItems, 1);
    EXPECT_EQ(Charges(), charges - 1);  // clearing the flag spends nothing
    EXPECT_EQ(Errors(), "");
}

TEST_F(RepairmanTest, TheSequenceTakesItsClipsAndAnAdvertisementPaysForIt) {
    Break();
    const int32_t charges = Charges();
    OrderRepair(true);
    EXPECT_EQ(Charges(), charges);
    int frames = 0;
    while (School().ReqairManIsWork() && frames < 30 * 10) {
        Step(1);
        ++frames;
    }
    // The work state starts the sequence in the late part of the frame after the order.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, kSequence, 6 * kFrame);  // each wait ends on a whole frame
    EXPECT_FALSE(car_->IsAccidentNow());
}

// Ordered during his rest, the repair waits for his work period; a rest that begins mid-sequence does
// not cut it short.
TEST_F(RepairmanTest, ARepairOrderedDuringHisRestWaitsForHisWorkPeriod) {
    Break();
    StaffProperty* record = Player().GetStaffProperty(102);
    record->RestTime = App::Instance()->NowUnixTime() + 4;
    Step(2);
    ASSERT_EQ(repairman_->StateType(), EStateType::STAFF_REST);
    OrderRepair(false);
    StepSeconds(2.0f);
    EXPECT_FALSE(repairman_->IsWorking());
    EXPECT_TRUE(car_->GetCarObj()->transform().parent() == &car_->transform());
    ASSERT_TRUE(StepUntil([&] { return repairman_->IsWorking(); }, 4.0f));
    record->RestTime = App::Instance()->NowUnixTime() + 60;
    ASSERT_TRUE(StepUntil([&] { return !School().ReqairManIsWork(); }, kSequence + 1.0f));
    EXPECT_FALSE(car_->IsAccidentNow());
}

TEST_F(RepairmanTest, ANewRepairCanBeOrderedOnceTheLastEnded) {
    Break();
    OrderRepair(true);
    ASSERT_TRUE(StepUntil([&] { return !School().ReqairManIsWork(); }, kSequence + 1.0f));
    EXPECT_FALSE(car_->sceneObject()->activeSelf());  // back among the idle cars
    Break();
    OrderRepair(true);
    Step(2);
    EXPECT_TRUE(repairman_->IsWorking());
    ASSERT_TRUE(StepUntil([&] { return !School().ReqairManIsWork(); }, kSequence + 1.0f));
    EXPECT_EQ(ui_.interactiveItems, 2);
}

TEST_F(RepairmanTest, NoCarIsNoRepair) {
    const int32_t charges = Charges();
    School().SetReqairmanCar(nullptr, false);
    EXPECT_FALSE(School().ReqairManIsWork());
    EXPECT_EQ(Charges(), charges);
}

}  // namespace
