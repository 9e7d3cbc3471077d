// The theory quiz on its real template and the real Question table, answered by touches on its keys:
// right and wrong answers as the table gives them, a won and a lost quiz, the timer held during each
// reveal and running out, the close button during a reveal, and rank mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/config/GameConst.h"
#include "data/config/QuestionCfg.h"
#include "screens/exam/QAAnswerItem.h"
#include "screens/exam/QAKeyBoardItem.h"
#include "screens/exam/UIQAndA.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

// The table row each test opens and also reads its expected subject, texts and rewards from
// through Row(), so the two always speak of the same quiz.
constexpr int32_t kQuizRow = 3;

// Drives the quiz by touches on its keys and reads the state back from the panel. Options are
// numbered from 1 in the table's Answer and in the key paths, but quiz->Answer() counts from 0,
// hence the "- 1" in the checks below.
class UIQAndATest : public MiniGameFixture {
protected:
    UIQAndA* OpenQuiz(bool rank = false) {
        UIQAndA* quiz = OpenGame<UIQAndA>(kQuizRow, rank);
        // The panel may exist before it takes input, so this waits for both the answering state
        // and live keys. A timeout gives nullptr, which the tests assert on.
        if (quiz && !StepUntil([&] { return quiz->IsAnswering() && quiz->KeysEnabled(); }, 8.0f)) return nullptr;
        return quiz;
    }
    // The reference stays on the question that was current at the call. Fetch it again once the
    // quiz has moved on.
    const QuestionCfg& Current(UIQAndA* quiz) { return *quiz->Questions()[static_cast<size_t>(quiz->CurrentIndex())]; }
    static std::string KeyPath(int32_t option) { return "KeyBoard/" + std::to_string(option); }
    // Taps the key of option 1 to 4 and waits out the reveal (the next question shows, or the quiz ends).
    void Answer(UIQAndA* quiz, int32_t option) {
        // Taken before the tap, so that the wait can tell the next question from this one. The
        // last question has no successor, which is why IsEnd also ends the wait.
        const int32_t index = quiz->CurrentIndex();
        Tap(quiz, KeyPath(option));
        StepUntil([&] { return quiz->IsEnd() || (quiz->CurrentIndex() != index && quiz->KeysEnabled()); }, 3.0f);
    }
    // Steps to the next option and wraps round: 1 gives 2, and 4 gives 4 % 4 + 1 = 1. For answers
    // 1 to 4 the result is never the right one.
    static int32_t WrongOption(const QuestionCfg& q) { return q.Answer % 4 + 1; }
};

TEST_F(UIQAndATest, TheQuizAsksDistinctQuestionsOfItsSubjectTitledFromTheTable) {
    BootScripted();
    UIQAndA* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << Errors();
    MaybeScreenshot("quiz_question");
    const auto& questions = quiz->Questions();
    ASSERT_EQ(questions.size(), static_cast<size_t>(GameConst::QA_QUESTION_COUNT()));
    for (const QuestionCfg* q : questions) {
        EXPECT_EQ(q->Subject, Row(kQuizRow)->Subject);
        // Compares pointers to table rows, so a count of 1 means the same row was not drawn twice.
        EXPECT_EQ(std::count(questions.begin(), questions.end(), q), 1);
    }
    const QuestionCfg& first = Current(quiz);
    // The number in the title is the question's No from the table, not its place in this quiz.
    EXPECT_EQ(At(quiz, "Screen/QuestionView/SubjectTitle")->GetComponent<engine::Text>()->text(),
              "科目一(" + std::to_string(first.No) + ")");
    // The coloured prefix has alpha 00: two characters that take up width unseen and indent the
    // first line.
    EXPECT_EQ(At(quiz, "Screen/QuestionView/Question")->GetComponent<engine::Text>()->text(),
              "<color=#FFFFFF00>两格</color>" + first.Question);
    // The options sit in one string split by '|'. The key's letter is put in front by the panel
    // and is not in the table.
    const std::string firstOption = first.AnswerOptions.substr(0, first.AnswerOptions.find('|'));
    EXPECT_EQ(quiz->Answer(0)->Content(), "A." + firstOption);
    EXPECT_EQ(At(quiz, "KeyBoard/PassLabel")->GetComponent<engine::Text>()->text(), "通过加成：考试通过率+15%");
}

TEST_F(UIQAndATest, RightAnswersFromTheTableWinTheQuizAndCreditTheBonusOnce) {
    BootScripted();
    // Bonus and score are read before the quiz, because the checks below are on the gain and not
    // on absolute values.
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIQAndA* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << Errors();
    const size_t count = quiz->Questions().size();
    for (size_t i = 0; i < count; ++i) {
        const QuestionCfg& q = Current(quiz);
        Tap(quiz, KeyPath(q.Answer));
        EXPECT_FALSE(quiz->KeysEnabled()) << "the keys wait out the reveal";
        EXPECT_EQ(quiz->Answer(q.Answer - 1)->BgSprite(), "lansekuang");
        // Just past the first second of the reveal, when the verdict replaces the mark of the
        // chosen key, and still before the next question.
        StepSeconds(1.05f);
        EXPECT_EQ(quiz->Answer(q.Answer - 1)->BgSprite(), "lvsekuang");
        EXPECT_TRUE(quiz->Answer(q.Answer - 1)->IsMarked());
        EXPECT_EQ(toastprobe::Shown(), "回答正确");
        StepUntil([&] { return quiz->IsEnd() || quiz->KeysEnabled(); }, 2.0f);
    }
    EXPECT_EQ(quiz->RightCount(), static_cast<int32_t>(count));
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, Row(kQuizRow)->SuccessText);
    EXPECT_EQ(Notice()->endIcon, "chenggong");
    // The bonus is already credited while the end notice shows. The same check after the panel has
    // closed proves that closing does not credit it again.
    EXPECT_FLOAT_EQ(PassBonus(), bonus + Row(kQuizRow)->PassPropReward);
    // The points gained vary within a range, so both ends are checked: 20 to 29 for a win here,
    // 100 to 120 for a loss in the tests below.
    EXPECT_GE(RankScore() - score, 20);
    EXPECT_LE(RankScore() - score, 29);
    StepSeconds(2.1f);
    EXPECT_FALSE(quiz->IsShow());
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kPassToast);
    EXPECT_TRUE(ExamStarted(exam));
    EXPECT_FLOAT_EQ(PassBonus(), bonus + Row(kQuizRow)->PassPropReward);
}

TEST_F(UIQAndATest, WrongAnswersMarkTheChoiceAndTheRightOptionAndLoseTheQuiz) {
    BootScripted();
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIQAndA* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << Errors();
    // Still names the first question after the steps below, so its choice and its right option can
    // both be checked during the reveal.
    const QuestionCfg& q = Current(quiz);
    Tap(quiz, KeyPath(WrongOption(q)));
    StepSeconds(1.05f);
    EXPECT_EQ(quiz->Answer(WrongOption(q) - 1)->BgSprite(), "hongsekuang");
    EXPECT_EQ(quiz->Answer(q.Answer - 1)->BgSprite(), "lvsekuang");
    EXPECT_EQ(toastprobe::Shown(), "回答错误");
    MaybeScreenshot("quiz_wrong");
    // With the 1.05 s above this passes the two-second reveal, so the loop starts on a question
    // with live keys.
    StepSeconds(1.0f);
    while (!quiz->IsEnd()) Answer(quiz, WrongOption(Current(quiz)));
    EXPECT_EQ(quiz->RightCount(), 0);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, Row(kQuizRow)->FailedText);
    EXPECT_EQ(Notice()->endIcon, "shibai");
    EXPECT_FLOAT_EQ(PassBonus(), bonus);
    EXPECT_GE(RankScore() - score, 100);
    EXPECT_LE(RankScore() - score, 120);
    StepSeconds(2.1f);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kFailToast);
}

// The clock stands still through each two-second reveal; when it runs out the quiz is lost even with
// enough right answers.
TEST_F(UIQAndATest, TheTimerHoldsDuringRevealsAndRunningOutLosesWhateverWasRight) {
    BootScripted();
    const int32_t score = RankScore();
    UIQAndA* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << Errors();
    // Gives just enough right answers to pass, so that the loss at the end can come from the clock
    // alone.
    for (int i = 0; i < GameConst::QA_PASS_COUNT(); ++i) {
        const float left = quiz->LeaveTime();
        Tap(quiz, KeyPath(Current(quiz).Answer));
        // Stops short of the two-second reveal's end. The time left must be exactly equal, since a
        // single running frame would change it.
        StepSeconds(1.9f);
        EXPECT_FLOAT_EQ(quiz->LeaveTime(), left);
        StepUntil([&] { return quiz->KeysEnabled(); }, 1.0f);
    }
    ASSERT_GE(quiz->RightCount(), GameConst::QA_PASS_COUNT());
    // The quiz must have questions left here, or it would have ended by answers and the timer
    // would never run out.
    ASSERT_FALSE(quiz->IsEnd());
    // The whole time limit plus a second is a sufficient bound, as some of the time may have gone
    // before the first tap.
    ASSERT_TRUE(StepUntil([&] { return quiz->IsEnd(); }, static_cast<float>(GameConst::QA_TIME()) + 1.0f));
    EXPECT_LE(quiz->LeaveTime(), 0.0f);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, Row(kQuizRow)->FailedText);
    EXPECT_GE(RankScore() - score, 100);
}

TEST_F(UIQAndATest, TheCloseButtonDuringARevealEndsTheQuizOnceAsALoss) {
    BootScripted();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIQAndA* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << Errors();
    Tap(quiz, KeyPath(Current(quiz).Answer));
    // Half a second falls before the verdict, so the right answer tapped above has not been
    // counted yet.
    StepSeconds(0.5f);
    Tap(quiz, "CloseBtn");
    EXPECT_FALSE(quiz->IsShow());
    EXPECT_FALSE(Notice());
    const int32_t after = RankScore();
    EXPECT_GE(after - score, 100);
    EXPECT_LE(after - score, 120);
    // Longer than the rest of the reveal and the notice time, so a leftover step that settled the
    // quiz again would show in the score.
    StepSeconds(3.0f);
    EXPECT_EQ(RankScore(), after);
    EXPECT_EQ(quiz->RightCount(), 0) << "the interrupted reveal showed nothing more";
    EXPECT_TRUE(ExamStarted(exam));
}

TEST_F(UIQAndATest, ARankModeWinOpensTheWheelAndShowsThePointsToastTwoSecondsLater) {
    BootScripted();
    UIQAndA* quiz = OpenQuiz(true);
    ASSERT_NE(quiz, nullptr) << Errors();
    while (!quiz->IsEnd()) Answer(quiz, Current(quiz).Answer);
    StepSeconds(2.0f);
    ASSERT_FALSE(quiz->IsShow());
    EXPECT_EQ(WheelDraws(), Row(kQuizRow)->PassDrawCntReward);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kPassToast);
    // Clears the first toast, so that the text read after the wait must come from the second one.
    toastprobe::Dismiss();
    StepSeconds(2.05f);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kRankPassToast);
    // Rank mode does not outlast the settlement, although the quiz was opened with it.
    EXPECT_FALSE(quiz->IsRank());
}

}  // namespace
