// A mini-game round cut off by the app's pause or quit: what a finished round paid is saved once, the
// cut-off round pays nothing, and a restart finds the player's record as it was.
#include <gtest/gtest.h>

#include <string>

#include "screens/exam/UIGameAvoidObstacles.h"
#include "screens/exam/UIQAndA.h"
#include "screens/exam/UIWoodenMan.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

class MiniGameInterruptTest : public MiniGameFixture {
protected:
    // Wins one quiz by answering every question right, and waits until it has closed.
    void WinQuiz() {
        UIQAndA* quiz = OpenGame<UIQAndA>(3);
        ASSERT_NE(quiz, nullptr);
        ASSERT_TRUE(StepUntil([&] { return quiz->IsAnswering() && quiz->KeysEnabled(); }, 8.0f));
        while (!quiz->IsEnd()) {
            const auto& q = *quiz->Questions()[static_cast<size_t>(quiz->CurrentIndex())];
            const int index = quiz->CurrentIndex();
            engine::PointerInput::Tap(ScreenPoint(quiz, "KeyBoard/" + std::to_string(q.Answer)));
            Step(1);
            StepUntil([&] { return quiz->IsEnd() || (quiz->CurrentIndex() != index && quiz->KeysEnabled()); }, 3.0f);
        }
        StepSeconds(2.1f);
        ASSERT_FALSE(quiz->IsShow());
    }
};

TEST_F(MiniGameInterruptTest, ARoundCutOffByPauseOrQuitPaysNothingAndTheFinishedOneIsSavedOnce) {
    struct Case {
        int32_t row;
        bool quit;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE("row " + std::to_string(c.row) + (c.quit ? " quit" : " pause"));
        if (!GameCtrl::HasInstance()) BootScripted();
        WinQuiz();
        const float bonus = PassBonus();
        const int32_t score = RankScore();
        BaseUI* game = c.row == 1   ? static_cast<BaseUI*>(OpenGame<UIGameAvoidObstacles>(1))
                       : c.row == 2 ? static_cast<BaseUI*>(OpenGame<UIWoodenMan>(2))
                                    : static_cast<BaseUI*>(OpenGame<UIQAndA>(3));
        ASSERT_NE(game, nullptr);
        StepSeconds(5.0f);
        ASSERT_TRUE(game->IsShow());
        if (c.quit) {
            engine_->NotifyQuit();
        } else {
            engine_->NotifyPause(true);
        }
        Step(1);
        Relaunch();
        BootScripted();
        EXPECT_FLOAT_EQ(PassBonus(), bonus);
        EXPECT_EQ(RankScore(), score);
        EXPECT_EQ(UIManager::Instance().TryGetView(Row(c.row)->ViewName), nullptr);
        Relaunch();
    }
}

}  // namespace
