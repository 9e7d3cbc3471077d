// The exam on its real template and tables: the pass rate from the coach and mock-exam bonuses, the
// launch of a drawn mini-game, the subjects' sequence, the roll with a scripted random service, the
// grade and its reward with and without the advertisement, the cool-down, and a round cut off by a
// pause and a quit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExamFixture.h"
#include "data/config/ConfigManager.h"
#include "data/player/PlayerSaveJson.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/LoopListView.h"
#include "framework/app/App.h"
#include "framework/util/GameUtils.h"
#include "game/screens/main/ToastProbe.h"
#include "screens/exam/ExamResultItem.h"
#include "screens/exam/UIClearExamCD.h"
#include "screens/exam/UIExam.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIRewardBounds.h"
#include "support/ScriptedHost.h"

namespace {

// Plays the exam from opening to payout on the real tables, with its outcome fixed by scripted
// random draws. A typical test boots with a full batch waiting and a known income, opens the
// panel, queues the draws, runs the subjects until the result shows, and then claims. Grade and
// reward are read from the panel, the payout from the player's data or from the save. The draws
// must be queued before the exam runs, and panels and data fetched before a Relaunch must be
// fetched again after it.
constexpr int64_t kMinIncome = 100;

// The helpers look up the player's data anew on each call instead of keeping it, so they go on
// working after a Relaunch has replaced it.
class UIExamTest : public examtest::ExamFixture {
protected:
    // The school with a batch of graduates of kind 1 waiting, no bonus, no double profit.
    void BootReady(int32_t graduates = GameConst::EXAM_TRIGGER_CNT(), bool scriptedHost = false) {
        if (scriptedHost) AttachHost();
        ASSERT_NO_FATAL_FAILURE(Boot());
        // The fields are set only after the boot, which brings in the player's data they belong
        // to.
        SetGraduates(graduates);
        PlayerProperty& info = *Player().Info();
        // Without a mock bonus the pass rate is the coaches' part alone, 40% when nobody is hired.
        info.TempaltePassProp = 0.0f;
        info.MinIncome = kMinIncome;
        // A double profit still running would upset the exact amounts that the reward tests
        // expect.
        info.DoubleProfitExpireTime = 0;
        // Zero means that no lock is set, so the panel opens on the prepare and not on the
        // cool-down.
        info.ExamOpenUnitTime = 0;
        Step(1);
    }
    // Read from the game's constants, although several expected values, such as the list of 10 and
    // the popularity of 40, hold only for a batch of ten.
    static int32_t Batch() { return GameConst::EXAM_TRIGGER_CNT(); }
    // The draws of one exam: `passes` examinees under the rate and the rest over it, the scores, the
    // failed subjects, a popularity of 4 per graduate and the coin factor 1.
    void ScriptExam(int32_t passes, float passDraw = 0.0f, float failDraw = 0.999f) {
        // Installs the scripted service on first use and adds to the same one afterwards, so a
        // test can script several exams in a row.
        examtest::ScriptedRandom& r = random_ ? *random_ : ScriptRandom();
        std::vector<float> rolls;
        // With 6 passes this queues six draws of 0.0, under the 40% floor, and four of 0.999, over
        // any rate these tests pass with.
        for (int32_t i = 0; i < Batch(); ++i) rolls.push_back(i < passes ? passDraw : failDraw);
        // Values are queued by the range they are drawn from, so the bounds here must be the very
        // ones the panel asks with.
        r.Script(0.0f, 1.0f, rolls);
        std::vector<int32_t> scores, phases;
        // Scores rise with the examinee's number: four passes get 360, 365, 370 and 375. The best
        // one is therefore the last to be drawn, and the result list has to be sorted to show it
        // first.
        for (int32_t i = 0; i < passes; ++i) scores.push_back(360 + 5 * i);
        // Subjects go round from 1 to 4: with four passes the six failures get 1, 2, 3, 4, 1, 2,
        // which is out of order on purpose for the sorting check.
        for (int32_t i = passes; i < Batch(); ++i) phases.push_back(1 + i % 4);
        r.Script(360, 401, scores);
        r.Script(1, 5, phases);
        // One draw for each graduate whether passed or not, so the popularity is 4 x 10 = 40 in
        // every scripted exam.
        r.Script(3, 6, std::vector<int32_t>(static_cast<size_t>(Batch()), 4));
        const auto& limits = GameConst::EXAM_RESULT_COIN_LIMITS();
        r.Script(limits[0], limits[1], {1.0f});
    }
    // Ends a mini-game as every game does, then runs the subjects' sequence to the result.
    bool RunToResult(UIExam* exam) {
        // Needed when the panel still shows the result of an earlier exam, as in the tests that
        // run several on one panel.
        exam->ShowExamPrepare();  // as the next opening does
        exam->StartExam();
        return StepUntil([&] { return Shows(exam, "Result"); }, 10.0f);
    }
    // Gives null when the panel does not open, stays hidden because of a lock or too few
    // graduates, or does not reach the result in time. The draws are queued between opening and
    // starting.
    UIExam* OpenedAtResult(int32_t passes) {
        UIExam* exam = Open<UIExam>();
        if (exam == nullptr || !exam->IsShow()) return nullptr;
        ScriptExam(passes);
        return RunToResult(exam) ? exam : nullptr;
    }
    // Level 0 takes the teacher's bonus away. The level is written straight into the data, so the
    // figures worked out from the staff have to be refreshed by hand.
    static void Hire(int32_t type, int32_t level) {
        Player().GetStaffProperty(type)->Level = level;
        Player().RuntimeInfo()->RefreshStaff(false);
    }
    static int64_t Coins() { return Player().Info()->Coin.ToInt64(); }
    // The save as the store holds it now.
    static PlayerProperty Saved() {
        // Parses the stored text into a separate record, so the live data cannot hide something
        // that was never saved. The check is an EXPECT because a fatal assertion cannot be used in
        // a function that returns a value.
        PlayerProperty saved;
        std::string error;
        const std::string text = engine::SettingsStore::Instance().GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY);
        EXPECT_TRUE(PlayerSaveJson::Read(text, saved, error)) << error;
        return saved;
    }
    // A dialog that exists but is hidden counts as none. The cast passes a null view on as null,
    // so a dialog never opened is covered as well.
    static UIRewardBounds* RewardDialog() {
        auto* dialog = dynamic_cast<UIRewardBounds*>(UIManager::Instance().TryGetView("UIRewardBounds"));
        return dialog && dialog->IsShow() ? dialog : nullptr;
    }
    // Reads the visible cells in their order, coins first and popularity second. Without an open
    // dialog the list is empty, and counts have to be shown as plain digits to be parsed.
    static std::vector<int64_t> RewardCounts() {
        std::vector<int64_t> counts;
        if (UIRewardBounds* dialog = RewardDialog())
            for (const auto& cell : dialog->PropItems())
                if (cell.Get() && cell.Get()->IsShow()) counts.push_back(std::stoll(cell.Get()->CountText()->text()));
        return counts;
    }
};

TEST_F(UIExamTest, TheHudButtonOpensThePrepareWithThePassRateOfTheCoachAndMockBonuses) {
    BootReady();
    // The HUD is brought up here because this test goes through its button, while the others open
    // the exam directly.
    UIMain* hud = UIManager::Instance().AddView<UIMain>();
    ASSERT_NE(hud, nullptr);
    hud->Init();
    hud->Show();
    Step(1);
    Tap(hud, "Bottom/PassedCntBtn");
    auto* exam = dynamic_cast<UIExam*>(UIManager::Instance().TryGetView("UIExam"));
    ASSERT_NE(exam, nullptr) << Errors();
    EXPECT_TRUE(exam->IsShow());
    EXPECT_TRUE(Shows(exam, "Main"));
    EXPECT_FALSE(Shows(exam, "Result"));
    EXPECT_TRUE(Shows(exam, "Main/GotoTestBtn"));
    EXPECT_FALSE(Shows(exam, "Main/TestingBtn"));
    EXPECT_FLOAT_EQ(exam->TeacherPassProp(), 0.4f) << "no teacher: the floor of 40 %";
    // The three figures are the total rate, the coaches' part and the mock-exam part; here 40% =
    // 40% + 0%.
    EXPECT_EQ(TextAt(exam, "Main/PassProp"),
              "通过率：<color=#49B341FF><size=24>40%</size></color>    教练加成：<color=#49B341FF><size=24>40%"
              "</size></color>    模考加成：<color=#49B341FF><size=24>0%</size></color>");
    // These multipliers are the ones the grade test expects from the payout, so the text and the
    // calculation have to change together.
    EXPECT_EQ(TextAt(exam, "Result/TimesTips"),
              "（奖励倍数    A级:<color=#3C8E1FFF>2.0倍</color>  <color=#3C8E1FFF>B级:1.5倍</color>  "
              "<color=#3C8E1FFF>C级:1.2倍</color>  <color=#3C8E1FFF>D级:1.0倍</color>）");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(TextAt(exam, "Main/TipsZone/" + std::to_string(i) + "/Content"), "");
}

TEST_F(UIExamTest, ThePassRateAddsTheTeachersBuffsAboveTheFloorAndTheMockBonus) {
    BootReady();
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> teachers;  // type, level
        float mock;
        float coach;
        std::string shown;
    };
    // The floor of 40% applies to the coaches' part alone, and the mock bonus comes on top: 33 +
    // 12 = 45, and with a mock bonus of 0.1 it is 55. Three coaches at level 10 give 91, and 50
    // more make 141, which must not be cut to 100.
    const std::vector<Case> cases = {
        {{{1, 5}, {2, 1}}, 0.0f, 0.4f, "40%"},    // 23 + 12 = 35 below the floor
        {{{1, 10}, {2, 1}}, 0.0f, 0.45f, "45%"},  // 33 + 12
        {{{1, 10}, {2, 1}}, 0.1f, 0.45f, "55%"},
        {{{1, 10}, {2, 10}, {3, 10}}, 0.5f, 0.91f, "141%"},  // no upper bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // All three are dismissed first, or the teachers of the previous case would add to this
        // one.
        for (int32_t type : {1, 2, 3}) Hire(type, 0);
        for (auto [type, level] : c.teachers) Hire(type, level);
        Player().Info()->TempaltePassProp = c.mock;
        // The old panel is destroyed so that the next one works out its rate from the new staff.
        if (BaseUI* old = UIManager::Instance().TryGetView("UIExam")) old->DestroySelf();
        Step(1);
        UIExam* exam = Open<UIExam>();
        ASSERT_NE(exam, nullptr);
        EXPECT_NEAR(exam->TeacherPassProp(), c.coach, 1e-5f);
        EXPECT_NEAR(exam->PassProp(), c.coach + c.mock, 1e-5f);
        // The search includes the tag before the figure and the one after it, so the whole number
        // has to match and not only a part of it.
        EXPECT_NE(TextAt(exam, "Main/PassProp").find("通过率：<color=#49B341FF><size=24>" + c.shown + "<"), std::string::npos)
            << TextAt(exam, "Main/PassProp");
    }
}

TEST_F(UIExamTest, TooFewGraduatesToastAndLeaveThePanelHiddenAndNotShown) {
    BootReady(Batch() - 1);
    UIExam* exam = Open<UIExam>();
    // Opening still hands back the panel; it is the panel that refuses to be shown, one graduate
    // short of a batch.
    ASSERT_NE(exam, nullptr);
    EXPECT_FALSE(exam->IsShow());
    EXPECT_FALSE(exam->sceneObject()->activeSelf());
    EXPECT_EQ(toastprobe::Shown(), UIExam::kNotEnoughToast);
}

TEST_F(UIExamTest, TheStartButtonDrawsAGameAndAsksTheViewManagerForItsPanelBehindTheCurtain) {
    BootReady();
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    const auto ids = ConfigManager::Instance().GetExamGameIds();
    ASSERT_TRUE(ids && ids->size() == 3);
    for (int32_t index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        // The draw is an index from 0 up to but not including 3 into the list of game ids, so the
        // loop launches each game once.
        ScriptRandom().Script(0, 3, {index});
        const ExamGameCfg* row = ConfigManager::Instance().GetExamGameCfg((*ids)[static_cast<size_t>(index)]);
        TapAt(exam, "Main/GotoTestBtn");
        EXPECT_EQ(exam->LaunchedGame(), row);
        const BaseUI* early = UIManager::Instance().TryGetView(row->ViewName);
        EXPECT_TRUE(early == nullptr || !early->IsShow()) << "opened only once the curtain covers the screen";
        StepSeconds(2.0f + UILoading::TWEEN_TIME * 2 + 0.2f);
        BaseUI* game = UIManager::Instance().TryGetView(row->ViewName);
        ASSERT_NE(game, nullptr) << Errors();
        EXPECT_TRUE(game->IsShow());
        EXPECT_TRUE(exam->IsShow()) << "the exam stays shown under the game";
        ASSERT_NE(UIGameNotice::Instance(), nullptr);
        EXPECT_EQ(TextAt(UIGameNotice::Instance(), "BG/Content"), row->StartText);
        // Back to the prepare for the next draw: the exam steps aside before the game closes, so that
        // no exam starts, and opens again.
        exam->Hide();
        game->Hide();
        // The notice of this round goes away, so that the next round's check cannot be satisfied
        // by a notice left over.
        UIGameNotice::Instance()->DestroySelf();
        Step(1);
        exam = Open<UIExam>();
        ASSERT_NE(exam, nullptr);
    }
}

TEST_F(UIExamTest, TheMaskClosesThePrepareOnlyAndNotTheRunningExamNorTheResult) {
    BootReady();
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    ScriptExam(6);
    exam->StartExam();
    // The mask is shut off as soon as the exam starts, and stays so at the result until the panel
    // is opened afresh; a stray tap would otherwise throw away an unclaimed reward.
    EXPECT_FALSE(exam->IsCanClickBlackMask());
    EXPECT_TRUE(Shows(exam, "Main/TestingBtn"));
    EXPECT_FALSE(Shows(exam, "Main/GotoTestBtn"));
    TapMaskCorner();
    EXPECT_NE(UIManager::Instance().TryGetView("UIExam"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Shows(exam, "Result"); }, 10.0f));
    TapMaskCorner();
    Step(1);
    ASSERT_NE(UIManager::Instance().TryGetView("UIExam"), nullptr);
    EXPECT_TRUE(exam->IsShow());

    // Hiding and showing without a claim brings back the prepare, and with it the mask that closes
    // it.
    exam->Hide();
    exam->Show();
    Step(1);
    EXPECT_TRUE(exam->IsCanClickBlackMask());
    TapMaskCorner();
    Step(1);
    // A tap on the mask removes the view altogether, so the manager no longer finds it.
    EXPECT_EQ(UIManager::Instance().TryGetView("UIExam"), nullptr) << "the prepare closes on the mask";
}

TEST_F(UIExamTest, TheSubjectsRunInOrderWithTheirTipsPicturesAndSoundsBeforeTheResult) {
    BootReady();
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    ScriptExam(6);
    exam->StartExam();
    // The red channel is enough to tell a lit picture (1) from a dark one (0).
    auto tint = [&](size_t n) {
        return Find(exam, "Main/CG/" + std::to_string(n))->GetComponent<engine::RawImage>()->color().r;
    };
    for (size_t n = 1; n <= UIExam::kTipsCount; ++n) {
        SCOPED_TRACE(n);
        const std::string content = "Main/TipsZone/" + std::to_string(n) + "/Content";
        // Waits for the first character only, since sound and picture are checked while the tip is
        // still being typed.
        ASSERT_TRUE(StepUntil([&] { return !TextAt(exam, content).empty(); }, 2.0f));
        EXPECT_TRUE(Playing(UIExam::SOUND_ARR[n - 1]));
        // Only subjects have a picture; a tip numbered beyond them is checked for its text and
        // sound alone.
        if (n <= UIExam::kSubjectCount) {
            EXPECT_FLOAT_EQ(tint(n), 1.0f);
        }
        if (n < UIExam::kSubjectCount) {
            EXPECT_FLOAT_EQ(tint(n + 1), 0.0f) << "the next subject is still dark";
        }
        // The tip is typed out over kTypeSeconds, so the full text is compared a little after
        // that.
        StepSeconds(UIExam::kTypeSeconds + 0.05f);
        EXPECT_EQ(TextAt(exam, content), UIExam::TIPS_CONTENT_ARR[n - 1]);
        EXPECT_FALSE(Shows(exam, "Result"));
    }
    EXPECT_TRUE(StepUntil([&] { return Shows(exam, "Result"); }, 1.5f));
    EXPECT_FALSE(Shows(exam, "Main"));
}

TEST_F(UIExamTest, TheNumberOfPassesGivesTheGradeItsStampAndMultiplier) {
    BootReady();
    struct Case {
        int32_t passes;
        const char* stamp;
        float times;
        const char* rate;
    };
    // Eight and seven passes lie on the two sides of the border between A and B, six and five on
    // that between B and C. The rate is passes out of ten, so 7 shows 70%.
    const std::vector<Case> cases = {{10, "LvA", 2.0f, "100%"}, {8, "LvA", 2.0f, "80%"}, {7, "LvB", 1.5f, "70%"},
                                     {6, "LvB", 1.5f, "60%"},   {5, "LvC", 1.2f, "50%"}, {3, "LvD", 1.0f, "30%"},
                                     {0, "LvD", 1.0f, "0%"}};
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp + std::to_string(c.passes));
        ScriptExam(c.passes);
        ASSERT_TRUE(RunToResult(exam));
        EXPECT_FLOAT_EQ(exam->PassedCnt(), static_cast<float>(c.passes));
        EXPECT_FLOAT_EQ(exam->BoundsTimes(), c.times);
        ASSERT_NE(exam->ResultSeal(), nullptr);
        EXPECT_EQ(exam->ResultSeal()->name(), c.stamp);
        EXPECT_EQ(exam->ResultSeal()->parent(), Find(exam, "Result"));
        EXPECT_EQ(TextAt(exam, "Result/BG/BoundsZone/PassingRate"),
                  std::string("考试通过率：<color=#E99450FF>") + c.rate + "</color>");
        // Every roll has been used, exactly one for each examinee; leftovers would shift the
        // outcome of the next case.
        EXPECT_EQ(random_->Left(0.0f, 1.0f), 0u);
    }
}

TEST_F(UIExamTest, ARateOfZeroFailsEveryoneAndTheListShowsPassesFirstByScoreThenFailuresBySubject) {
    BootReady();
    UIExam* exam = OpenedAtResult(4);
    ASSERT_NE(exam, nullptr) << Errors();
    const auto& list = exam->ExamResultList();
    ASSERT_EQ(list.size(), 10u);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // The first four entries must be the passes, and each group is then compared with its
        // neighbours inside the group only.
        EXPECT_EQ(list[i].IsPassed, i < 4);
        if (list[i].IsPassed) {
            EXPECT_EQ(list[i].FailedPhase, 0);
            if (i > 0) {
                EXPECT_GE(list[i - 1].Score, list[i].Score) << "passes by score, highest first";
            }
        } else {
            EXPECT_EQ(list[i].Score, 0);
            // Entry 4 is the first failure and follows a pass, so the comparison starts at entry
            // 5. Failures run from the highest subject down.
            if (i > 4) {
                EXPECT_GE(list[i - 1].FailedPhase, list[i].FailedPhase) << "failures by subject";
            }
        }
    }
    // The top score 360 + 5 x 3 = 375 went to the fourth examinee drawn, so the name shows that
    // whole entries are sorted and not just their scores.
    EXPECT_EQ(list[0].Score, 375);
    EXPECT_EQ(list[0].Name, "学生4");
    // The shown rows, as the list draws them.
    Step(1);
    // The list holds row objects for the part in view, so the first failure at index 4 can be read
    // only if more than five rows are shown.
    auto* view = Find(exam, "Result/BG/ScrollView")->GetComponent<engine::LoopListView>();
    ASSERT_GT(view->shownItemCount(), 5);
    auto* first = view->GetShownItem(0)->sceneObject()->GetComponent<ExamResultItem>();
    auto* failed = view->GetShownItem(4)->sceneObject()->GetComponent<ExamResultItem>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(failed, nullptr);
    auto text = [](ExamResultItem* row, const char* path) {
        return row->sceneObject()->FindPath(path)->GetComponent<engine::Text>();
    };
    EXPECT_EQ(text(first, "Name")->text(), "学生4");
    EXPECT_EQ(text(first, "Result")->text(), "通过");
    EXPECT_EQ(text(first, "Score")->text(), "375");
    EXPECT_EQ(text(first, "Score")->color(), GameUtils::ConverHexToColor(ExamResultItem::kPassColor));
    EXPECT_EQ(text(failed, "Result")->text(), "不通过");
    // A failed examinee's score cell names the subject failed instead of a number of points.
    EXPECT_EQ(text(failed, "Score")->text(), "科目" + std::to_string(list[4].FailedPhase));
    EXPECT_EQ(text(failed, "Name")->color(), GameUtils::ConverHexToColor(ExamResultItem::kFailColor));

    PlayerProperty& info = *Player().Info();
    // The floor does not protect the total: 0.4 - 1.0 gives -0.6.
    info.TempaltePassProp = -1.0f;  // a rate of 0 or less: every draw of [0, 1] fails
    // Every examinee is given the lowest draw, 0.0, so even a draw that would pass at any positive
    // rate has to fail.
    ScriptExam(Batch(), 0.0f, 0.0f);
    ASSERT_TRUE(RunToResult(exam));
    EXPECT_FLOAT_EQ(exam->PassedCnt(), 0.0f);
    EXPECT_EQ(exam->ResultSeal()->name(), "LvD");
}

TEST_F(UIExamTest, TheResultOffersTheCoinAndPopularityRewardBeforeTheMultiplier) {
    BootReady();
    UIExam* exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    // With an income of 100 and a coin factor of 1 the reward is 4000. Grade B's 1.5 is not in it
    // yet; it is applied at the claim.
    EXPECT_EQ(exam->BoundsCoin(), kMinIncome * 40);
    EXPECT_EQ(exam->BoundsPopularity(), 4 * Batch());
    ASSERT_EQ(exam->RewardItems().size(), 2u);
    EXPECT_EQ(exam->RewardItems()[0].Get()->CountText()->text(), "4000");
    EXPECT_EQ(exam->RewardItems()[1].Get()->CountText()->text(), "40");
    EXPECT_EQ(exam->RewardItems()[0].Get()->sceneObject()->parent(), Find(exam, "Result/BG/BoundsZone/RewardZone"));
}

TEST_F(UIExamTest, ClaimingPaysTheGradesMultipleOnceRemovesTheBatchAndLocksTheExam) {
    BootReady(Batch());
    // Three graduates of other kinds are put behind the batch, so that what is left shows which
    // end the claim took from.
    Player().Info()->GraduatesStudents.insert(Player().Info()->GraduatesStudents.end(), {2, 3, 4});
    Player().Info()->TempaltePassProp = 0.1f;
    UIExam* exam = OpenedAtResult(6);  // grade B: 1.5
    ASSERT_NE(exam, nullptr) << Errors();
    // Read right before the tap, so that coins earned while the exam ran are not counted as
    // reward.
    const int64_t coins = Coins();
    const int32_t popularity = Player().Info()->Popularity;
    TapAt(exam, "Result/BG/BoundsZone/GetBtn");
    // 4000 x 1.5 for the coins, and 40 x 1.5 = 60 for the popularity.
    EXPECT_EQ(Coins() - coins, 6000);
    EXPECT_EQ(Player().Info()->Popularity - popularity, 60);
    const std::vector<int32_t>& left = Player().Info()->GraduatesStudents;
    // At least three and not exactly three, because more graduates may have joined the queue
    // behind them.
    ASSERT_GE(left.size(), 3u) << "the batch is taken from the front";
    EXPECT_EQ((std::vector<int32_t>(left.begin(), left.begin() + 3)), (std::vector<int32_t>{2, 3, 4}));
    // The mock bonus counts for one exam: the claim uses it up.
    EXPECT_FLOAT_EQ(Player().Info()->TempaltePassProp, 0.0f);
    // The lock is a point in time and not a remaining duration, so it goes on running down
    // whatever panel is open.
    EXPECT_EQ(Player().Info()->ExamOpenUnitTime, App::Instance()->NowUnixTime() + GameConst::EXAM_LOCK_TIME());
    EXPECT_FALSE(exam->IsShow());
    EXPECT_EQ(exam->ResultSeal(), nullptr);
    EXPECT_TRUE(exam->RewardItems().empty());
    EXPECT_EQ(RewardCounts(), (std::vector<int64_t>{6000, 60}));
}

TEST_F(UIExamTest, TheAdvertisementPaysTheMultiplePlusTwoAndAnUnwatchedOneNothing) {
    BootReady(Batch(), true);
    UIExam* exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    const int64_t coins = Coins();
    const int32_t waiting = Player().Info()->GraduatesNums();
    TapAt(exam, "Result/BG/BoundsZone/AdBtn");
    AnswerAd(4);  // closed before its reward
    // An advertisement closed early must leave the result open with both ways of claiming still
    // there.
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(exam->IsShow());
    EXPECT_TRUE(Shows(exam, "Result/BG/BoundsZone/GetBtn"));
    StepSeconds(1.5f);  // past the bridge's repeat guard
    TapAt(exam, "Result/BG/BoundsZone/AdBtn");
    AnswerAd(2);
    EXPECT_EQ(Coins() - coins, 14000);  // (1.5 + 2) x 4000
    // The advertisement raises the payout but still takes a single batch.
    EXPECT_EQ(waiting - Player().Info()->GraduatesNums(), Batch());
    EXPECT_FALSE(exam->IsShow());
    EXPECT_EQ(RewardCounts(), (std::vector<int64_t>{14000, 140}));
}

TEST_F(UIExamTest, AnAdvertisementRewardArrivingAfterTheClaimPaysNothingMore) {
    // Two batches wait, so a second payment would find graduates to take and show up in both
    // counts below.
    BootReady(Batch() * 2, true);
    UIExam* exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    const int64_t coins = Coins();
    const int32_t waiting = Player().Info()->GraduatesNums();
    // The request is still unanswered when the ordinary claim goes through, so its reward arrives
    // at a result already paid. Paying both would give 6000 + 14000.
    TapAt(exam, "Result/BG/BoundsZone/AdBtn");
    TapAt(exam, "Result/BG/BoundsZone/GetBtn");
    AnswerAd(2);  // the advertisement's reward comes in late
    EXPECT_EQ(Coins() - coins, 6000);
    EXPECT_EQ(waiting - Player().Info()->GraduatesNums(), Batch()) << "the second batch is still waiting";
}

TEST_F(UIExamTest, AfterAClaimTheExamOpensTheCoolDownUntilTheLockHasPassed) {
    // With a second batch waiting, the panel can only be refused because of the lock and not for
    // lack of graduates.
    BootReady(Batch() * 2);
    UIExam* exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    TapAt(exam, "Result/BG/BoundsZone/GetBtn");
    Step(1);
    // Under a lock, showing the exam opens the cool-down dialog in its place.
    exam->Show();
    Step(1);
    EXPECT_FALSE(exam->IsShow());
    auto* cd = dynamic_cast<UIClearExamCD*>(UIManager::Instance().TryGetView("UIClearExamCD"));
    ASSERT_NE(cd, nullptr) << Errors();
    EXPECT_TRUE(cd->IsShow());
    TapAt(cd, "BG/CloseBtn");
    EXPECT_FALSE(cd->IsShow());
    const int64_t deadline = Player().Info()->ExamOpenUnitTime;
    EXPECT_GT(deadline, App::Instance()->NowUnixTime());
    // The clock moves on to the deadline's second (still locked), then past it.
    ASSERT_TRUE(StepUntil([&] { return App::Instance()->NowUnixTime() == deadline; }, 200.0f));
    Step(1);
    exam->Show();
    Step(1);
    // The deadline's own second still belongs to the lock; the exam opens only when the clock is
    // past it.
    EXPECT_FALSE(exam->IsShow());
    EXPECT_TRUE(cd->IsShow());
    cd->Hide();
    ASSERT_TRUE(StepUntil([&] { return App::Instance()->NowUnixTime() > deadline; }, 2.0f));
    Step(1);
    exam->Show();
    Step(1);
    EXPECT_TRUE(exam->IsShow());
    EXPECT_TRUE(Shows(exam, "Main/GotoTestBtn"));
    // Once run out, the lock is left in the data as it was, so a deadline in the past has to count
    // as open.
    EXPECT_EQ(Player().Info()->ExamOpenUnitTime, deadline);
}

TEST_F(UIExamTest, TheCoolDownsAdvertisementEndsTheLockAndItsCloseButtonLeavesIt) {
    BootReady(Batch(), true);
    // The lock is set by hand, which spares the test a whole exam and claim.
    Player().Info()->ExamOpenUnitTime = App::Instance()->NowUnixTime() + 100;
    Step(1);
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    auto* cd = dynamic_cast<UIClearExamCD*>(UIManager::Instance().TryGetView("UIClearExamCD"));
    ASSERT_NE(cd, nullptr);
    ASSERT_TRUE(cd->IsShow());
    ASSERT_NE(cd->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(cd->BlackMaskImage()->color().a, UIClearExamCD::kMaskAlpha);
    TapMaskCorner();
    EXPECT_TRUE(cd->IsShow()) << "the mask does not close the dialog";
    TapAt(cd, "BG/AdBtn");
    AnswerAd(4);
    EXPECT_TRUE(cd->IsShow());
    EXPECT_GT(Player().Info()->ExamOpenUnitTime, 0);
    StepSeconds(1.5f);
    TapAt(cd, "BG/AdBtn");
    AnswerAd(2);
    EXPECT_FALSE(cd->IsShow());
    // The reward clears the deadline itself, and the runtime flag has to follow, or the exam would
    // stay shut.
    EXPECT_EQ(Player().Info()->ExamOpenUnitTime, 0);
    EXPECT_FALSE(Player().RuntimeInfo()->IsExamLocking);
    exam->Show();
    Step(1);
    EXPECT_TRUE(exam->IsShow());
}

TEST_F(UIExamTest, AnExamPausedDuringItsSubjectsGoesOnAfterTheResumeAndIsPaidOnce) {
    BootReady();
    UIExam* exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    ScriptExam(6);
    exam->StartExam();
    // Three seconds in, the subjects are still running and nothing has been decided for the
    // player.
    StepSeconds(3.0f);
    const int64_t coins = Coins();
    const int32_t waiting = Player().Info()->GraduatesNums();
    // Pausing writes the save, which is what Saved reads on the next line.
    engine::Engine::Instance().NotifyPause(true);
    const PlayerProperty paused = Saved();
    EXPECT_EQ(paused.Coin.ToInt64(), coins);
    EXPECT_EQ(paused.GraduatesNums(), waiting) << "the batch is in the save while it is examined";
    // No lock is stored before the claim, so a player who never comes back to this exam is not
    // shut out of the next one.
    EXPECT_EQ(paused.ExamOpenUnitTime, 0);
    engine::Engine::Instance().NotifyPause(false);
    ASSERT_TRUE(StepUntil([&] { return Shows(exam, "Result"); }, 8.0f));
    const int64_t before = Coins();
    TapAt(exam, "Result/BG/BoundsZone/GetBtn");
    EXPECT_EQ(Coins() - before, 6000);
    // A second pause brings the claim into the save; coins, graduates and lock must all have
    // changed together there.
    engine::Engine::Instance().NotifyPause(true);
    const PlayerProperty claimed = Saved();
    EXPECT_EQ(claimed.Coin.ToInt64(), Coins());
    EXPECT_EQ(claimed.GraduatesNums(), Player().Info()->GraduatesNums());
    EXPECT_EQ(claimed.ExamOpenUnitTime, Player().Info()->ExamOpenUnitTime);
    EXPECT_GT(claimed.ExamOpenUnitTime, 0);
}

TEST_F(UIExamTest, AnExamCutOffByAPauseAndAQuitLosesNothingAndAClaimedOneIsNotPaidAgain) {
    BootReady();
    Player().Info()->TempaltePassProp = 0.1f;
    const int64_t coins = Coins();
    UIExam* exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    // The result is on screen but not claimed, so the relaunch must find the batch, the bonus and
    // no lock.
    PauseAndQuit();
    Relaunch();
    ASSERT_NO_FATAL_FAILURE(Boot());
    // Compared with at least, as new graduates may arrive around the relaunch.
    EXPECT_GE(Player().Info()->GraduatesNums(), Batch()) << "the batch still waits";
    EXPECT_FLOAT_EQ(Player().Info()->TempaltePassProp, 0.1f) << "the won bonus is kept";
    EXPECT_EQ(Player().Info()->ExamOpenUnitTime, 0);
    const int64_t before = Coins();
    EXPECT_GE(before, coins);

    // The relaunch loaded the data anew, so the income and the double profit are fixed again for
    // the payout to be 4000 x 1.5.
    Player().Info()->MinIncome = kMinIncome;
    Player().Info()->DoubleProfitExpireTime = 0;
    exam = OpenedAtResult(6);
    ASSERT_NE(exam, nullptr) << Errors();
    const int32_t waiting = Player().Info()->GraduatesNums();
    TapAt(exam, "Result/BG/BoundsZone/GetBtn");
    const int64_t paid = Coins();
    EXPECT_EQ(paid - before, 6000);
    PauseAndQuit();
    Relaunch();
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_GE(Coins(), paid);
    // Ordinary income may add some coins after the boot, so the amount is only bounded: less than
    // one more reward means the claim was not paid again.
    EXPECT_LT(Coins(), paid + 6000) << "the claim is in the save once";
    // One batch fewer at the most, and fewer than before: newly arrived graduates are allowed for
    // as long as they do not make up a whole batch.
    EXPECT_GE(Player().Info()->GraduatesNums(), waiting - Batch());
    EXPECT_LT(Player().Info()->GraduatesNums(), waiting) << "the batch is removed, once";
    EXPECT_GT(Player().Info()->ExamOpenUnitTime, 0);
    // The flag is not taken over from the earlier run; it has to come from the saved deadline.
    EXPECT_TRUE(Player().RuntimeInfo()->IsExamLocking);
    exam = Open<UIExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_FALSE(exam->IsShow());
    EXPECT_NE(UIManager::Instance().TryGetView("UIClearExamCD"), nullptr);
}

}  // namespace
