// The student pop-ups on their real templates and tables. The retain pop-up opened from the HUD's
// prompt over a student who wants the missing car: its countdown follows the reception, a watched
// advertisement grants the car and sends the student in, one not watched or a close keeps the wait, and
// a reward that comes after the student left grants the car without sending anyone in. The kind pop-up
// words a kind met or not, its wanted cars and the popularity it comes at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "engine/ui/Slider.h"
#include "framework/ui/AtlasImage.h"
#include "screens/manage/UIStudentInfo.h"
#include "screens/manage/UIStudentRetain.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"

namespace {

using dialogtest::AdAnswer;

constexpr const char* kMissingCar = "1003";  // kind 1 wants it; the first run lacks it

class UIStudentRetainTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        UseScriptedHost();
        hud_ = OpenHud();
        ASSERT_NE(hud_, nullptr) << Errors();
        Player().UnlockSystem(SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID, false);
        angry_ = GameCtrl::Instance().SCHCenter()->AddStudent(1, true);
        ASSERT_NE(angry_, nullptr);
        ASSERT_TRUE(StepUntil([&] { return Shows(hud_, "AboveCenter/NotSuitStudentBtn"); }, 30));
        ASSERT_EQ(Reception().AngryStudent(), angry_);
        // No other student who wants a missing car comes while the test runs.
        auto& systems = *Player().Info()->UnlockedSystemList;
        std::erase(systems, SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID);
    }
    static ReceptionCenter& Reception() { return *GameCtrl::Instance().ReceCenter(); }
    UIStudentRetain* TapPrompt() {
        TapIn(hud_, "AboveCenter/NotSuitStudentBtn");
        auto* retain = Panel<UIStudentRetain>();
        return retain && retain->IsShow() ? retain : nullptr;
    }
    static bool OwnsMissingCar() { return Player().CarIsUnlock(kMissingCar); }
    bool StillWaits() const { return Reception().AngryStudent() == angry_; }

    UIMain* hud_ = nullptr;
    Student* angry_ = nullptr;
};

TEST_F(UIStudentRetainTest, ThePromptsTapShowsTheStudentTheWantedCarAndTheReceptionsCountdown) {
    UIStudentRetain* retain = TapPrompt();
    ASSERT_NE(retain, nullptr) << Errors();
    EXPECT_EQ(retain->RetainedStudent(), angry_);
    const CarCfg* car = ConfigManager::Instance().GetCarCfg(angry_->TargetCarId());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(TextOf(retain, "BG/IWant/Content"), "我想开" + car->Model);
    EXPECT_EQ(SpriteIn(retain->sceneObject(), "BG/IWant/Icon"), car->Icon);
    EXPECT_EQ(SpriteIn(retain->sceneObject(), "BG/StudentIcon"), ConfigManager::Instance().GetStudenCfg(1)->Icon);
    EXPECT_FLOAT_EQ(retain->BlackMaskImage()->color().a, UIStudentRetain::kMaskAlpha);
    Screenshot("student_retain");

    StepSeconds(3.0f);
    const float left = Reception().AngryTimer();
    EXPECT_EQ(TextOf(retain, "BG/Slider/Content"), UIStudentRetain::CountdownText(left));
    EXPECT_NEAR(Find(retain, "BG/Slider")->GetComponent<engine::Slider>()->value(),
                left / GameConst::STUDENT_ANGRY_TIME(), 0.01f);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIStudentRetainTest, TheCountdownReadsTheWholeSecondsLeft) {
    struct Case {
        float left;
        const char* text;
    };
    for (const Case& c : {Case{4.7f, "离开倒计时：4s"}, Case{5.0f, "离开倒计时：5s"}, Case{0.2f, "离开倒计时：0s"},
                          Case{19.99f, "离开倒计时：19s"}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(UIStudentRetain::CountdownText(c.left), c.text);
    }
}

TEST_F(UIStudentRetainTest, AWatchedAdvertisementGrantsTheCarAndSendsTheStudentIn) {
    UIStudentRetain* retain = TapPrompt();
    ASSERT_NE(retain, nullptr);
    ASSERT_FALSE(OwnsMissingCar());
    const size_t asked = AdRequests();
    TapIn(retain, "BG/GetBtn");
    EXPECT_EQ(AdRequests(), asked + 1);
    AnswerAd(AdAnswer::Watched);
    EXPECT_TRUE(OwnsMissingCar());
    EXPECT_EQ(Reception().AngryStudent(), nullptr);
    EXPECT_FALSE(retain->IsShow());
    EXPECT_FALSE(Shows(hud_, "AboveCenter/NotSuitStudentBtn"));
}

// Not watched to the end, or closed: no car, and the student keeps waiting with the prompt up.
TEST_F(UIStudentRetainTest, AnAdvertisementNotWatchedOrACloseKeepsTheWait) {
    UIStudentRetain* retain = TapPrompt();
    ASSERT_NE(retain, nullptr);
    for (AdAnswer answer : {AdAnswer::Cancelled, AdAnswer::Failed, AdAnswer::NoNetwork}) {
        SCOPED_TRACE(static_cast<int>(answer));
        PastAdGuard();
        TapIn(retain, "BG/GetBtn");
        AnswerAd(answer);
        EXPECT_FALSE(OwnsMissingCar());
        EXPECT_TRUE(StillWaits());
        EXPECT_TRUE(retain->IsShow());
    }
    TapIn(retain, "BG/CloseBtn");
    EXPECT_FALSE(retain->IsShow());
    EXPECT_EQ(retain->RetainedStudent(), nullptr);
    EXPECT_TRUE(StillWaits());
    EXPECT_TRUE(Shows(hud_, "AboveCenter/NotSuitStudentBtn"));
}

// When the wait runs out the student leaves and the HUD closes the pop-up; a reward that only comes
// then still grants the car but sends nobody in.
TEST_F(UIStudentRetainTest, WhenTheWaitRunsOutThePopUpClosesAndALateRewardSendsNobodyIn) {
    UIStudentRetain* retain = TapPrompt();
    ASSERT_NE(retain, nullptr);
    TapIn(retain, "BG/GetBtn");
    ASSERT_TRUE(StepUntil([&] { return !StillWaits(); }, GameConst::STUDENT_ANGRY_TIME() + 2));
    EXPECT_FALSE(retain->IsShow());
    EXPECT_FALSE(Shows(hud_, "AboveCenter/NotSuitStudentBtn"));
    AnswerAd(AdAnswer::Watched);
    EXPECT_TRUE(OwnsMissingCar());
    EXPECT_EQ(Reception().AngryStudent(), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIStudentRetainTest, WithoutAStudentTheAdvertisementButtonOnlyLogs) {
    auto* retain = UIManager::Instance().AddView<UIStudentRetain>();
    ASSERT_NE(retain, nullptr);
    retain->Init();
    retain->ShowRetain(nullptr);
    EXPECT_FALSE(retain->IsShow()) << "a null student shows nothing";
    retain->Show();
    Step(1);
    const size_t asked = AdRequests();
    TapIn(retain, "BG/GetBtn");
    EXPECT_EQ(AdRequests(), asked);
    EXPECT_NE(Errors().find("没有需要挽回的学生，请检查~"), std::string::npos) << Errors();
}

class UIStudentInfoTest : public storetest::StoreFixture {
protected:
    void SetUp() override { ASSERT_NE(OpenHud(), nullptr) << Errors(); }
    static StudentCfg RowWantingCars(std::vector<std::string> cars) {
        StudentCfg row = *ConfigManager::Instance().GetStudenCfg(1);
        row.TargetCars = std::move(cars);
        return row;
    }
    static std::string CarName(int32_t id) {
        const CarCfg* car = ConfigManager::Instance().GetCarCfg(id);
        return car->Brand + car->Model;
    }
};

TEST_F(UIStudentInfoTest, AKindNotMetIsASilhouetteNamedTwiceWithItsCarsAndPopularityInFull) {
    const int32_t kind = 2;
    ASSERT_FALSE(Player().IsStudentUnlock(kind));
    auto* info = Open<UIStudentInfo>({kind});
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->IsShow());
    const StudentCfg& row = *ConfigManager::Instance().GetStudenCfg(kind);
    EXPECT_EQ(TextOf(info, "BG/Name"), "???");
    EXPECT_EQ(TextOf(info, "BG/Desc"), "???");
    EXPECT_EQ(Find(info, "BG/IconBG/Icon")->GetComponent<AtlasImage>()->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(TextOf(info, "BG/NeedCar/Value"), UIStudentInfo::WantedCarsText(row));
    EXPECT_EQ(TextOf(info, "BG/NeedStoreLevel/Value"),
              "需要知名度达到" + std::to_string(ConfigManager::Instance().GetUnlockConditionCfg(row.UnlockCondition)->NeedPopularity));
    Screenshot("student_info");

    info->Hide();
    info->Show({int32_t{1}});
    EXPECT_EQ(TextOf(info, "BG/Name"), ConfigManager::Instance().GetStudenCfg(1)->Name);
    EXPECT_EQ(Find(info, "BG/IconBG/Icon")->GetComponent<AtlasImage>()->color(), (engine::Color{1, 1, 1, 1}));
    // A tap on the mask beside the pop-up closes it.
    engine::PointerInput::Tap({20.0f, 20.0f});
    Step(1);
    EXPECT_FALSE(info->IsShow());
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIStudentInfoTest, WantedCarsAreJoinedByCommasAfterANoBreakSpace) {
    struct Case {
        std::vector<std::string> cars;
        std::string text;
    };
    const std::string head = "需要购买车辆\u00A0";
    const Case cases[] = {
        {{"[1001, 5]", "[1002, 3]"}, head + CarName(1001) + "," + CarName(1002)},
        {{"[1003, 1]"}, head + CarName(1003)},
        {{"[9999, 1]", "[1001, 1]"}, head + "," + CarName(1001)},  // an entry without a car keeps its comma
        {{}, head},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIStudentInfo::WantedCarsText(RowWantingCars(c.cars)), c.text);
    }
}

TEST_F(UIStudentInfoTest, TheNeededPopularityIsTheConditionsOrZero) {
    StudentCfg row = *ConfigManager::Instance().GetStudenCfg(1);
    row.UnlockCondition = 0;  // none
    EXPECT_EQ(UIStudentInfo::NeededPopularityText(row), "需要知名度达到0");
    row.UnlockCondition = 1;  // always, no popularity
    EXPECT_EQ(UIStudentInfo::NeededPopularityText(row), "需要知名度达到0");
    row.UnlockCondition = 12;
    EXPECT_EQ(UIStudentInfo::NeededPopularityText(row),
              "需要知名度达到" + std::to_string(ConfigManager::Instance().GetUnlockConditionCfg(12)->NeedPopularity));
}

}  // namespace
