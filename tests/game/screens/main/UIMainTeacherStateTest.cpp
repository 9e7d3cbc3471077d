// The HUD's teacher panel on the real template: the arrow folds and unfolds it (taps wait for the fold
// to finish), the unfolded body opens the staff page, and the rows refresh on real time at most twice
// a second, however short the frames.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "data/config/ConfigManager.h"
#include "screens/main/TeacherStateItem.h"
#include "simulation/students/SchoolCenter.h"

using namespace dialogtest;

namespace {

constexpr std::string_view kFrame = "Center/TeacherState";
constexpr std::string_view kArrow = "Center/TeacherState/ArrowBG/Arrow";

class UIMainTeacherStateTest : public DialogFixture {
protected:
    float FrameWidth(UIMain* hud) { return At(hud, kFrame)->rectTransform()->sizeDelta().x; }
    float ArrowScaleX(UIMain* hud) { return At(hud, kArrow)->transform().localScale().x; }
};

TEST_F(UIMainTeacherStateTest, TheArrowUnfoldsAndFoldsThePanelAndIgnoresTapsWhileItMoves) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    EXPECT_FALSE(hud->IsTeacherStateShowing());
    EXPECT_FALSE(Shows(hud, "Center/TeacherState/Zone"));
    EXPECT_FLOAT_EQ(ArrowScaleX(hud), -1.0f);

    Tap(hud, kArrow);
    EXPECT_TRUE(hud->IsTeacherStateShowing());
    EXPECT_FALSE(hud->IsTeacherStateCanClick());
    Tap(hud, kArrow);  // during the unfold: ignored
    StepSeconds(0.35f);
    EXPECT_TRUE(hud->IsTeacherStateShowing());
    EXPECT_TRUE(hud->IsTeacherStateCanClick());
    EXPECT_FLOAT_EQ(FrameWidth(hud), 308.0f);
    EXPECT_FLOAT_EQ(ArrowScaleX(hud), 1.0f);
    EXPECT_TRUE(Shows(hud, "Center/TeacherState/Zone"));

    Tap(hud, kArrow);
    EXPECT_FALSE(hud->IsTeacherStateShowing());
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(FrameWidth(hud), 46.0f);
    EXPECT_FLOAT_EQ(ArrowScaleX(hud), -1.0f);
    EXPECT_FALSE(Shows(hud, "Center/TeacherState/Zone"));
}

// Six rows, type = position + 1; a teacher kind the staff table does not hold has no row to show.
TEST_F(UIMainTeacherStateTest, EachRowShowsItsTeacherKindsHeadAndState) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Tap(hud, kArrow);
    StepSeconds(0.35f);
    ASSERT_EQ(hud->TeacherRowCount(), 6u);
    const SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    ASSERT_NE(school, nullptr);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        TeacherStateItem* row = hud->TeacherRow(i);
        ASSERT_NE(row, nullptr);
        const int32_t type = static_cast<int32_t>(i) + 1;
        EXPECT_EQ(row->Type(), type);
        if (ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, 1) == nullptr) {
            EXPECT_FALSE(row->sceneObject()->activeSelf());
            continue;
        }
        ASSERT_TRUE(row->sceneObject()->activeInHierarchy());
        EXPECT_EQ(row->HeadIcon()->spriteName(), row->Cfg()->HeadIcon);
        if (school->GetAppointTeacher(type) == nullptr)
            EXPECT_EQ(row->State()->spriteName(), TeacherStateItem::kNotHired);
        else
            EXPECT_NE(row->State()->spriteName(), TeacherStateItem::kNotHired);
    }
}

TEST_F(UIMainTeacherStateTest, TheBodyUnfoldsWhenFoldedAndOpensTheStaffPageWhenUnfolded) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    // Folded, the arrow covers the frame's middle: tap the frame 50 units above it.
    const glm::vec2 middle = engine::RectTransformUtility::ScreenCenter(*At(hud, kFrame)->rectTransform());
    engine::PointerInput::Tap(middle + glm::vec2(0.0f, 50.0f));
    Step(1);
    EXPECT_TRUE(hud->IsTeacherStateShowing());
    EXPECT_EQ(UIManager::Instance().TryGetView("UIDriveManager"), nullptr) << "a folded body only unfolds";
    StepSeconds(0.35f);
    Tap(hud, kFrame);
    BaseUI* window = UIManager::Instance().TryGetView("UIDriveManager");
    ASSERT_NE(window, nullptr) << "the management window is asked for its staff page";
    EXPECT_TRUE(window->IsShow());
    EXPECT_TRUE(hud->IsTeacherStateShowing());
}

// A row's head icon is written again at every refresh: overwritten by the test, it must come back
// half a second of real time later and not sooner, with frames of a 120th of a second.
TEST_F(UIMainTeacherStateTest, TheRowsRefreshOnRealTimeAtMostTwiceASecond) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Tap(hud, kArrow);
    StepSeconds(0.35f);
    TeacherStateItem* row = hud->TeacherRow(0);
    ASSERT_NE(row, nullptr);
    const std::string head = row->HeadIcon()->spriteName();
    StepSeconds(0.6f);  // just past a refresh
    row->HeadIcon()->spriteName("scribbled");
    int shortFrames = 0;
    while (row->HeadIcon()->spriteName() == "scribbled" && shortFrames < 240) {
        engine_->Step(1.0f / 120);
        ++shortFrames;
    }
    EXPECT_EQ(row->HeadIcon()->spriteName(), head);
    EXPECT_LE(shortFrames, 61);
    EXPECT_GE(shortFrames, 1);
}

}  // namespace
