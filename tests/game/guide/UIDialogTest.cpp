// The host dialog on its real template and the real "Dialog" table: the entrance, each line typed and
// finished by a first tap, the next line on a second tap, the exit; taps reach it while a guide limits
// touches to another target.
#include <gtest/gtest.h>

#include "data/config/ConfigManager.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "guide/UIDialog.h"
#include "TaskFixture.h"

namespace {

class UIDialogTest : public tasktest::TaskFixture {
protected:
    void SetUp() override {
        ASSERT_NE(OpenHud(), nullptr) << Errors();
        dialog = UIManager::Instance().AddView<UIDialog>();
        ASSERT_NE(dialog, nullptr) << Errors();
        dialog->Init();
    }
    std::string Line() const { return TextIn(dialog, "ContentBG/Value"); }
    void TapMask() {
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap({375.0f, 1100.0f});
        Step(1);
    }
    // Steps through the entrance until the first line starts typing.
    void WaitForSpeech() {
        ASSERT_TRUE(StepUntil([&] { return ShowsIn(dialog, "ContentBG") && !Line().empty(); }, 5.0f)) << Errors();
    }

    UIDialog* dialog = nullptr;
};

TEST_F(UIDialogTest, TagsTakeNoTypingTime) {
    EXPECT_EQ(UIDialog::VisibleLength("<color=#F3933D>理论</color>"), 2);
    EXPECT_EQ(UIDialog::VisibleLength("ab<b><i>c</i></b>"), 3);
    EXPECT_EQ(UIDialog::VisibleLength(""), 0);
}

TEST_F(UIDialogTest, AGroupIsSpokenLineByLineAFirstTapFinishesTheLineAndASecondGoesOn) {
    const std::vector<DialogCfg>* group = ConfigManager::Instance().GetDialogGroup(1);
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->size(), 2u);
    dialog->ShowDialog(1);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_FALSE(ShowsIn(dialog, "ContentBG"));  // the entrance first
    WaitForSpeech();
    EXPECT_EQ(dialog->CurrentIndex(), 0);
    EXPECT_NE(Line(), (*group)[0].Content);  // still typing
    TapMask();
    EXPECT_EQ(Line(), (*group)[0].Content);
    StepSeconds(5.0f);  // a line with no wait time stays until tapped
    EXPECT_EQ(dialog->CurrentIndex(), 0);
    EXPECT_EQ(Line(), (*group)[0].Content);
    TapMask();
    Step(2);
    EXPECT_EQ(dialog->CurrentIndex(), 1);
    for (size_t i = 1; i < group->size(); ++i) {
        TapMask();
        TapMask();
        Step(2);
    }
    EXPECT_TRUE(StepUntil([&] { return !dialog->IsShow(); }, 5.0f));
    EXPECT_FALSE(dialog->IsTalking());
}

TEST_F(UIDialogTest, ALineTypesAtATenthOfASecondPerLetterAndAGroupWithoutRowsShowsNothing) {
    dialog->ShowDialog(9999);
    EXPECT_FALSE(dialog->IsShow());
    const std::vector<DialogCfg>* group = ConfigManager::Instance().GetDialogGroup(2);
    ASSERT_NE(group, nullptr);
    dialog->ShowDialog(2);
    WaitForSpeech();
    const float seconds = static_cast<float>(UIDialog::VisibleLength((*group)[0].Content)) * UIDialog::kSecondsPerLetter;
    StepSeconds(seconds + 0.1f);
    EXPECT_EQ(Line(), (*group)[0].Content);
    EXPECT_EQ(dialog->CurrentIndex(), 0);
}

TEST_F(UIDialogTest, TheMaskTakesTapsWhileAGuideLimitsTouchesToAnotherTarget) {
    dialog->ShowDialog(1);
    WaitForSpeech();
    engine::SceneObject* elsewhere = dialog->sceneObject()->FindPath("SkelvaneRoot");
    guidetest::BlockTouches(elsewhere);  // a guide limits touches to another object
    TapMask();
    EXPECT_EQ(Line(), ConfigManager::Instance().GetDialogGroup(1)->front().Content);
    guidetest::AllowTouches();
}

}  // namespace
