// The exam screens drawn offscreen over the school: each panel and state changes the picture it lies
// on. With DS_EXAM_SHOTS set to a folder the pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "ExamFixture.h"
#include "data/config/SystemConst.h"
#include "framework/app/App.h"
#include "screens/exam/UIClearExamCD.h"
#include "screens/exam/UIDriveSchoolRank.h"
#include "screens/exam/UIExam.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/exam/UITurntable.h"
#include "support/OffscreenPictures.h"

namespace {

// Each test compares PNG bytes of whole frames, asking only that two states differ. No reference
// pictures are stored, so a change of artwork alone does not fail them.
class ExamPicturesTest : public examtest::ExamFixture {
protected:
    void SetUp() override {
        std::string why;
        // Done before the boot, so a machine without a surface skips early; a skip in SetUp also
        // keeps the test body from running.
        if (!pictures_.Start("DS_EXAM_SHOTS", why)) GTEST_SKIP() << "no offscreen surface: " << why;
        // A fatal assertion inside Boot returns only from Boot, so this wrapper is what stops
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(Boot());
        SetGraduates(GameConst::EXAM_TRIGGER_CNT());
        Step(2);
    }
    // The frame drawn now, as PNG bytes, kept as `name`.png.
    std::string Picture(const std::string& name) {
        // Changes made since the last frame are only drawn by a new one.
        Step(1);
        return pictures_.Take(name);
    }

    testsupport::OffscreenPictures pictures_;
};

TEST_F(ExamPicturesTest, TheExamItsResultAndItsCoolDownDrawOverTheSchool) {
    const std::string school = Picture("school");
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    const std::string prepare = Picture("exam_prepare");
    EXPECT_NE(prepare, school);
    exam->StartExam();
    StepSeconds(3.0f);
    EXPECT_NE(Picture("exam_testing"), prepare);
    // Ten draws of the 0 to 1 range are fixed, six of 0.0 and then four of 0.99. Once they are
    // used up, the range falls back to the seeded generator.
    ScriptRandom().Script(0.0f, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.99f, 0.99f, 0.99f, 0.99f});
    ASSERT_TRUE(StepUntil([&] { return Shows(exam, "Result"); }, 8.0f));
    StepSeconds(0.5f);
    const std::string result = Picture("exam_result");
    EXPECT_NE(result, prepare);
    exam->Hide();
    // An opening time 100 s ahead of now makes the panel come back in its cool-down state when it
    // is shown again.
    Player().Info()->ExamOpenUnitTime = App::Instance()->NowUnixTime() + 100;
    Step(1);
    exam->Show();
    EXPECT_NE(Picture("exam_cooldown"), school);
}

TEST_F(ExamPicturesTest, TheStartAndEndNoticesDrawTheirTitleCountdownStampAndText) {
    const std::string school = Picture("school");
    UIGameNotice::ShowGameNotice(true, 3, "左右移动躲开路障和大货车，坚持到终点！", "GameIcon$title_bizhang", "", {}, true);
    const std::string start = Picture("notice_start");
    EXPECT_NE(start, school);
    // Lasts a little longer than the count of 3 given to the start notice, before the end notice
    // takes its place.
    StepSeconds(3.2f);
    UIGameNotice::ShowGameNotice(false, 0, "顺利通过障碍路段，考试通过率提升！", "", "GameIcon$chenggong", {}, true);
    StepSeconds(0.3f);
    EXPECT_NE(Picture("notice_end"), start);
}

TEST_F(ExamPicturesTest, TheRankingItsChoiceAndThePrizeWheelDrawOverTheSchool) {
    const std::string school = Picture("school");
    // Unlocked before the panel is opened.
    Player().UnlockSystem(SystemConst::DRIVE_RANK, true);
    auto* rank = Open<UIDriveSchoolRank>();
    ASSERT_NE(rank, nullptr);
    const std::string ranking = Picture("rank");
    EXPECT_NE(ranking, school);
    TapAt(rank, "BG/Button");
    EXPECT_NE(Picture("rank_choice"), ranking);
    // Leaves the choice by a tap outside its content before the ranking's other button is pressed.
    TapMaskCorner();
    TapAt(rank, "BG/WHButton");
    EXPECT_NE(Picture("rank_rules"), ranking);
    rank->Hide();
    UITurntable::ShowTurntable(2);
    // ShowTurntable hands back nothing used here, so the panel is fetched from the view manager.
    auto* wheel = UIManager::Instance().TryGetView<UITurntable>();
    ASSERT_NE(wheel, nullptr);
    const std::string full = Picture("wheel");
    EXPECT_NE(full, school);
    TapAt(wheel, "BG/DrawBtn");
    // Waits for the draw to finish by its own flag; the 60 s are only a limit, so a stuck wheel
    // fails instead of hanging the run.
    ASSERT_TRUE(StepUntil([&] { return !wheel->IsDrawing(); }, 60.0f));
    // The reward dialog, if one came up, is hidden so that the last picture shows the wheel
    // itself.
    if (BaseUI* dialog = UIManager::Instance().TryGetView("UIRewardBounds")) dialog->Hide();
    StepSeconds(0.3f);
    EXPECT_NE(Picture("wheel_won"), full);
}

}  // namespace
