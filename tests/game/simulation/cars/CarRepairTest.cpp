// A broken car's tap and its repair story on the real tables: a running car asks for a gossip bubble,
// a broken one without a repairman sends the player to hire one, and with one the story is chosen in
// order (the car's own, the saved one, the phase's, the common ones). The accident escalates by its
// steps and then stays.
#include "../SchoolFixture.h"

#include "game/screens/main/ToastProbe.h"
#include "simulation/cars/CarClickItem.h"

using namespace simtest;

namespace {

class CarRepairTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        ui_.timeOutSetOuts = false;
        Cars().AddCar();
        car_ = Cars().CallCar(1001);  // a second car, out of the lessons' way
        ASSERT_NE(car_, nullptr);
        record_ = Player().RuntimeInfo()->TeacherList().front().get();
    }
    CarClickItem* MakeClickItem() {
        engine::SceneObject* row = engine::SceneObject::Create("AccidentItem", nullptr, true);
        auto* item = row->AddComponent<CarClickItem>();
        item->SetData(car_);
        return item;
    }
    Car* car_ = nullptr;
    StaffProperty* record_ = nullptr;
};

TEST_F(CarRepairTest, ATapAsksForGossipOrSendsThePlayerToHireARepairman) {
    CarClickItem* item = MakeClickItem();
    EXPECT_TRUE(item->IsShow());
    item->OnClickSelf();
    EXPECT_EQ(ui_.dialogRequests[EDialogType::CAR], 1);
    EXPECT_EQ(ui_.dialogTexts[EDialogType::CAR].size(), 1u);

    car_->StartAccident(0, "part2_FAIL");
    Step(2);
    ASSERT_TRUE(car_->IsAccidentNow());
    toastprobe::Dismiss();
    item->OnClickSelf();
    EXPECT_EQ(toastprobe::Shown(), "请先招聘修理工");
    EXPECT_EQ(car_->TheatreId(), -1);  // no story is chosen without a repairman
    errors_.clear();                   // the management window is not built yet
}

TEST_F(CarRepairTest, TheRepairStoryIsChosenInOrder) {
    Player().LevelUpStaff(102, false);
    Teacher* teacher = School().TeacherList().front().Get();
    car_->UnitBinding(teacher, nullptr);
    car_->StartAccident(0, "part2_FAIL");
    struct Case {
        const char* name;
        std::vector<int32_t> completed;
        int32_t saved;
        int32_t chosen;
    };
    // Car 1001 owns story 201; phase 2 owns 101 and 102; the common stories are 10001-10003.
    const Case cases[] = {{"the car's own", {}, 0, 201},
                          {"the car's own over the saved one", {}, 105, 201},
                          {"the saved one", {201}, 105, 105},
                          {"the phase's", {201}, 0, 101},
                          {"a common one not completed", {201, 101, 102}, 0, 10001},
                          {"any common one", {201, 101, 102, 10001, 10002, 10003}, 0, 10001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t id : c.completed) Player().CompletedTheatre(id);
        record_->TheatreId = c.saved;
        car_->DoRepair();
        EXPECT_EQ(car_->TheatreId(), c.chosen);
        EXPECT_EQ(record_->TheatreId, c.chosen);
        EXPECT_EQ(Player().RuntimeInfo()->OpenedTheatreList.back(), c.chosen);
    }
    errors_.clear();  // the theatre panel is not built yet
}

// ACCIDENT_TIMES [30, 60] with the store's AccidentPunishment [0, 2, 4]: 2 at 30 s, 4 more at 90 s,
// then no more; the accident's time counts on.
TEST_F(CarRepairTest, AnAccidentEscalatesStepByStepAndThenStays) {
    const int32_t popularity = Player().Info()->Popularity;
    car_->StartAccident(0, "part4_FAIL");
    struct Moment {
        float at;
        int32_t lost;
        int32_t step;
    };
    float now = 0.0f;
    for (const Moment& m : {Moment{29.5f, 0, 0}, Moment{30.5f, 2, 1}, Moment{89.5f, 2, 1}, Moment{90.5f, 6, 2},
                            Moment{200.0f, 6, 2}}) {
        SCOPED_TRACE(m.at);
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(popularity - Player().Info()->Popularity, m.lost);
        EXPECT_EQ(car_->AccidentStep(), m.step);
    }
    EXPECT_TRUE(car_->IsAccidentNow());
    EXPECT_TRUE(Player().RuntimeInfo()->IsPhaseTriggerAccident(4));
}

}  // namespace
