// The accident theatre on its real template and tables, opened by a broken car's repair as the game
// opens it: the comic pages and their buttons, the phase markers and the bar, the repairman's charges
// and recharge, and the two repairs (by charge, by advertisement) with what blocks each.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.h"
#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/StaffType.h"
#include "framework/ui/AtlasImage.h"
#include "screens/manage/UITheatre.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"

namespace {

using dialogtest::AdAnswer;

constexpr int32_t kRepairMan = static_cast<int32_t>(StaffType::RepairMan);

class UITheatreTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        UseScriptedHost();
        ASSERT_NE(OpenHud(), nullptr) << Errors();
        Player().LevelUpStaff(kRepairMan, true);
        Step(2);
        Player().SetRepairCount(ChargeLimit() - Charges());  // a hire starts with full charges or fewer
    }
    static SchoolCenter& School() { return *GameCtrl::Instance().SCHCenter(); }
    // A second car with the first teacher, broken down in its lesson's second phase.
    Car* BreakDownCar() {
        CarCenter& cars = *GameCtrl::Instance().CCenter();
        cars.AddCar();
        Car* car = cars.CallCar(1001);
        if (car == nullptr) return nullptr;
        car->UnitBinding(School().TeacherList().front().Get(), nullptr);
        car->StartAccident(0, "part2_FAIL");
        Step(2);
        return car;
    }
    // The car's tap on a broken car: the story is chosen and the theatre opens.
    UITheatre* OpenFor(Car* car) {
        car->DoRepair();
        Step(1);
        auto* theatre = Panel<UITheatre>();
        return theatre && theatre->IsShow() ? theatre : nullptr;
    }
    static int32_t Charges() { return Player().GetRepairCount(); }
    static int32_t ChargeLimit() {
        return ConfigManager::Instance().GetStaffCfgByTypeAndLevel(kRepairMan, Player().GetStaffProperty(kRepairMan)->Level)->RepairCount;
    }
    static StaffProperty& TeacherRecord(Car* car) { return *Player().GetStaffProperty(car->AttachTeacher()->Type()); }
};

TEST_F(UITheatreTest, ABrokenCarsTapOpensItsStoryWithTheBookOnTheFirstPage) {
    Car* car = BreakDownCar();
    ASSERT_NE(car, nullptr);
    UITheatre* theatre = OpenFor(car);
    ASSERT_NE(theatre, nullptr) << Errors();
    const TheatreCfg* story = ConfigManager::Instance().GetTheatreCfg(car->TheatreId());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(theatre->AccidentCar(), car);
    EXPECT_EQ(TextOf(theatre, "BG/Title/Value"), story->Name);
    ASSERT_EQ(theatre->PageCount(), static_cast<int32_t>(story->PicRes.size()));
    auto* front = Find(theatre, "BG/Cartoon/PageRoot_R/FrontMask_R/FrontPage_R")->GetComponent<engine::RawImage>();
    ASSERT_NE(front->texture(), nullptr);
    EXPECT_NE(front->texture()->name().find(story->PicRes[0]), std::string::npos) << front->texture()->name();
    EXPECT_FLOAT_EQ(theatre->BlackMaskImage()->color().a, UITheatre::kMaskAlpha);
    Screenshot("theatre");
    EXPECT_TRUE(Errors().empty()) << Errors();
}

// Three pages: forward to the last and back, each tap after the turn before has ended.
TEST_F(UITheatreTest, ThePageButtonsShowOnlyWhereThereIsAPageToTurnTo) {
    UITheatre* theatre = OpenFor(BreakDownCar());
    ASSERT_NE(theatre, nullptr);
    ASSERT_EQ(theatre->PageCount(), 3);
    struct Step_ {
        const char* tap;
        int32_t page;
        bool last, next;
    };
    const Step_ steps[] = {{nullptr, 0, false, true},
                           {"BG/NextPageBtn", 1, true, true},
                           {"BG/NextPageBtn", 2, true, false},
                           {"BG/LastPageBtn", 1, true, true},
                           {"BG/LastPageBtn", 0, false, true}};
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.page);
        if (s.tap) TapIn(theatre, s.tap);
        StepSeconds(0.6f);
        EXPECT_EQ(theatre->CurrentPage(), s.page);
        EXPECT_EQ(Shows(theatre, "BG/LastPageBtn"), s.last);
        EXPECT_EQ(Shows(theatre, "BG/NextPageBtn"), s.next);
    }
    // A story without pictures: no page to turn to either way.
    theatre->Hide();
    theatre->Show({engine::Ref<Car>(theatre->AccidentCar()), int32_t{-5}});
    EXPECT_EQ(theatre->PageCount(), 0);
    EXPECT_FALSE(Shows(theatre, "BG/LastPageBtn"));
    EXPECT_FALSE(Shows(theatre, "BG/NextPageBtn"));
}

TEST_F(UITheatreTest, TheMarkersShowEachPhasesPenaltyAndTheBarFillsOverTheFirstTwoPhases) {
    Car* car = BreakDownCar();
    UITheatre* theatre = OpenFor(car);
    ASSERT_NE(theatre, nullptr);
    const std::vector<int32_t>& penalties = ConfigManager::Instance().GetStoreCfg(1, 1)->AccidentPunishment;
    ASSERT_EQ(penalties.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string marker = "BG/Slider/Phase" + std::to_string(i + 1);
        SCOPED_TRACE(marker);
        EXPECT_EQ(Shows(theatre, marker + "/Icon"), penalties[i] >= 1);
        EXPECT_EQ(TextOf(theatre, marker + "/Value"), penalties[i] >= 1 ? "-" + std::to_string(penalties[i]) : "");
    }
    const std::vector<int32_t>& times = GameConst::ACCIDENT_TIMES();
    const float full = static_cast<float>(times[0] + times[1]);
    EXPECT_FLOAT_EQ(theatre->FullTime(), full);
    const float width = Find(theatre, "BG/Slider")->rectTransform()->rect().width;
    EXPECT_FLOAT_EQ(Find(theatre, "BG/Slider/Phase2")->rectTransform()->anchoredPosition().x, times[0] / full * width);

    auto* bar = Find(theatre, "BG/Slider/Value")->GetComponent<AtlasImage>();
    EXPECT_LT(bar->fillAmount(), 0.1f);
    StepSeconds(full / 2);
    EXPECT_NEAR(bar->fillAmount(), car->GetAccidentTime() / full, 1e-3);
    EXPECT_GT(bar->fillAmount(), 0.4f);
    StepSeconds(full / 2 + 1);
    EXPECT_GE(bar->fillAmount(), 1.0f);
}

TEST_F(UITheatreTest, RechargeTextCountsMinutesAndSecondsInGreenWhileItRuns) {
    struct Case {
        float left;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, ""}, Case{-1.0f, ""}, Case{5.9f, "(倒计时    <color=#27BF59FF>00:05</color>)"},
                          Case{65.0f, "(倒计时    <color=#27BF59FF>01:05</color>)"}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(UITheatre::RechargeText(c.left), c.text);
    }
}

// A charge sends the repairman: the accident ends, the teacher's saved story is cleared, one charge is
// spent, and while he works neither repair can be ordered for another car.
TEST_F(UITheatreTest, TheRepairmansChargeRepairsAndKeepsHimBusyForOtherCars) {
    Car* car = BreakDownCar();
    UITheatre* theatre = OpenFor(car);
    ASSERT_NE(theatre, nullptr);
    const int32_t charges = Charges();
    ASSERT_GT(charges, 0);
    EXPECT_EQ(TextOf(theatre, "BG/FindRepairManBtn/Count"), "(" + std::to_string(charges) + "/" + std::to_string(ChargeLimit()) + ")");
    EXPECT_GT(TeacherRecord(car).TheatreId, 0);
    TapIn(theatre, "BG/FindRepairManBtn");
    EXPECT_FALSE(theatre->IsShow());
    EXPECT_FALSE(car->IsAccidentNow());
    EXPECT_EQ(TeacherRecord(car).TheatreId, -1);
    EXPECT_TRUE(School().ReqairManIsWork());
    EXPECT_EQ(Charges(), charges - 1);

    Car* other = BreakDownCar();
    ASSERT_NE(other, nullptr);
    theatre = OpenFor(other);
    ASSERT_NE(theatre, nullptr);
    const size_t asked = AdRequests();
    for (const char* button : {"BG/FindRepairManBtn", "BG/QuickRepairBtn"}) {
        SCOPED_TRACE(button);
        toastprobe::Dismiss();
        TapIn(theatre, button);
        EXPECT_EQ(Toast(), "鲨雕正在工作中~");
        EXPECT_TRUE(theatre->IsShow());
        EXPECT_TRUE(other->IsAccidentNow());
    }
    EXPECT_EQ(AdRequests(), asked) << "no advertisement while he works";
}

// Out of charges the count reads 0 of the limit with the recharge in green; only the advertisement
// repairs then, and it spends no charge. An advertisement not watched repairs nothing.
TEST_F(UITheatreTest, WithoutChargesOnlyAWatchedAdvertisementRepairs) {
    Car* car = BreakDownCar();
    UITheatre* theatre = OpenFor(car);
    ASSERT_NE(theatre, nullptr);
    Player().SetRepairCount(-Charges());
    Step(2);
    ASSERT_EQ(Charges(), 0);
    ASSERT_GT(Player().RepairTime(), 0.0f);
    EXPECT_EQ(TextOf(theatre, "BG/FindRepairManBtn/Count"), "(0/" + std::to_string(ChargeLimit()) + ")");
    EXPECT_EQ(TextOf(theatre, "BG/FindRepairManBtn/TimerCounter"), UITheatre::RechargeText(Player().RepairTime()));
    EXPECT_NE(TextOf(theatre, "BG/FindRepairManBtn/TimerCounter").find("<color=#27BF59FF>"), std::string::npos);

    TapIn(theatre, "BG/FindRepairManBtn");
    EXPECT_EQ(Toast(), "修理次数不足,请前往升级~");
    EXPECT_TRUE(car->IsAccidentNow());

    for (AdAnswer answer : {AdAnswer::Cancelled, AdAnswer::Failed}) {
        PastAdGuard();
        TapIn(theatre, "BG/QuickRepairBtn");
        AnswerAd(answer);
        EXPECT_TRUE(theatre->IsShow());
        EXPECT_TRUE(car->IsAccidentNow());
    }
    PastAdGuard();
    TapIn(theatre, "BG/QuickRepairBtn");
    AnswerAd(AdAnswer::Watched);
    EXPECT_FALSE(theatre->IsShow());
    EXPECT_FALSE(car->IsAccidentNow());
    EXPECT_TRUE(School().ReqairManIsWork());
    EXPECT_EQ(Charges(), 0);
}

// A reward that arrives after the panel was closed repairs nothing: the car went with the panel.
TEST_F(UITheatreTest, AnAdvertisementAnsweredAfterTheCloseRepairsNothing) {
    Car* car = BreakDownCar();
    UITheatre* theatre = OpenFor(car);
    ASSERT_NE(theatre, nullptr);
    TapIn(theatre, "BG/QuickRepairBtn");
    TapIn(theatre, "BG/CloseBtn");
    EXPECT_FALSE(theatre->IsShow());
    AnswerAd(AdAnswer::Watched);
    EXPECT_TRUE(car->IsAccidentNow());
    EXPECT_FALSE(School().ReqairManIsWork());
}

}  // namespace
