// The three-lane obstacles game on its real template and the real course table, played by touches on
// its lane buttons: a survived course, a hit, the close button, the speed stages and the road's step,
// rank mode, and the same touches giving the same game at the headless and at a jittering window's
// frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "data/config/ObstaclesGameCfg.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/ui/Canvas.h"
#include "screens/exam/UIGameAvoidObstacles.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

constexpr float kLookAhead = 420.0f;  // design units above the car in which an obstacle is dodged

class UIGameAvoidObstaclesTest : public MiniGameFixture {
protected:
    UIGameAvoidObstacles* Open(bool rank = false) { return OpenGame<UIGameAvoidObstacles>(1, rank); }

    engine::Rect PlayerBounds(UIGameAvoidObstacles* game) {
        return At(game, "BG/Player")->GetComponent<engine::PolygonCollider2D>()->WorldBounds();
    }
    float LaneX(UIGameAvoidObstacles* game, int lane) {
        return At(game, "BG/Pos")->GetChild(static_cast<size_t>(lane))->transform().position().x;
    }
    // Whether an obstacle lies in the lane's band from the car's bottom to the look-ahead above it.
    bool Threatened(UIGameAvoidObstacles* game, int lane) {
        const engine::Rect car = PlayerBounds(game);
        const float scale = car.height / 150.0f;
        const float x = LaneX(game, lane);
        const float low = car.yMin() - 10.0f * scale, high = car.yMax() + kLookAhead * scale;
        for (const auto& ref : game->Obstacles()) {
            const engine::PolygonCollider2D* ob = ref.Get();
            if (!ob) continue;
            const engine::Rect b = ob->WorldBounds();
            const bool sameLane = b.xMin() <= x + car.width * 0.5f && b.xMax() >= x - car.width * 0.5f;
            if (sameLane && b.yMax() >= low && b.yMin() <= high) return true;
        }
        return false;
    }
    // The touch a careful player makes this frame: the button toward a free neighbouring lane when
    // the car's lane is threatened, else none ("" ).
    std::string DodgeTouch(UIGameAvoidObstacles* game) {
        const int lane = game->CurrentLane();
        if (!Threatened(game, lane)) return "";
        for (int next : {1, lane - 1, lane + 1}) {
            if (next < 0 || next > 2 || std::abs(next - lane) != 1 || Threatened(game, next)) continue;
            return next < lane ? "BG/LeftButton" : "BG/RightButton";
        }
        return "";
    }
    void StepDt(float dt) {
        engine_->Step(dt);
        engine::Canvas::UpdateCanvases();
    }

    struct Touch {
        int frame;
        std::string button;
    };
    struct Played {
        bool lost;
        float lifeTime;
        int waves;
        int lane;
        int noticeFrame;
        std::vector<int> lanes;
        std::optional<NoticeSeen> notice;
    };
    // Plays one game frame by frame at the frame times `dt(i)`: with `script` null the dodging player
    // decides and records its touches into `recorded`; otherwise the script's touches are replayed.
    template <class Dt>
    Played Play(UIGameAvoidObstacles* game, Dt dt, const std::vector<Touch>* script, std::vector<Touch>* recorded) {
        Played out{};
        size_t next = 0;
        for (int frame = 0; frame < 30 * 60 && game->IsShow(); ++frame) {
            std::string button;
            if (script) {
                if (next < script->size() && (*script)[next].frame == frame) button = (*script)[next++].button;
            } else {
                button = DodgeTouch(game);
                if (!button.empty()) recorded->push_back({frame, button});
            }
            if (!button.empty()) engine::PointerInput::Tap(ScreenPoint(game, button));
            StepDt(dt(frame));
            out.lanes.push_back(game->CurrentLane());
            if (out.noticeFrame == 0 && (out.notice = Notice())) out.noticeFrame = frame;
        }
        out.lost = game->IsLose();
        out.lifeTime = game->LifeTime();
        out.waves = game->WavesSpawned();
        out.lane = game->CurrentLane();
        return out;
    }
};

TEST_F(UIGameAvoidObstaclesTest, ADodgedCourseIsWonCreditsTheBonusAndResumesTheExam) {
    BootScripted();
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIGameAvoidObstacles* game = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Course(), nullptr);
    std::vector<Touch> touches;
    const Played played = Play(game, [](int) { return screentest::kFrame; }, nullptr, &touches);
    EXPECT_FALSE(played.lost) << "the dodging player was hit";
    EXPECT_FALSE(touches.empty());
    EXPECT_GE(played.lifeTime, game->Course()->Duration);
    ASSERT_TRUE(played.notice);
    EXPECT_EQ(played.notice->text, Row(1)->SuccessText);
    EXPECT_EQ(played.notice->endIcon, "chenggong");
    EXPECT_TRUE(played.notice->isWin);
    EXPECT_FALSE(game->IsShow());
    EXPECT_FLOAT_EQ(PassBonus(), bonus + Row(1)->PassPropReward);
    EXPECT_GE(RankScore() - score, 150);
    EXPECT_LE(RankScore() - score, 200);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kPassToast);
    EXPECT_TRUE(ExamStarted(exam));
    EXPECT_FLOAT_EQ(exam->PassProp(), exam->TeacherPassProp() + PassBonus()) << "the exam rolls with the bonus won";
    EXPECT_EQ(WheelDraws(), -1);
}

TEST_F(UIGameAvoidObstaclesTest, AHitStopsRoadAndButtonsAndLosesAfterTheBlankTime) {
    BootScripted();
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIGameAvoidObstacles* game = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->IsLose(); }, 40.0f)) << "the middle lane was never hit";
    MaybeScreenshot("obstacles_hit");
    const float roadY = At(game, "BG/Road")->transform().localPosition().y;
    Tap(game, "BG/LeftButton");
    Tap(game, "BG/RightButton");
    EXPECT_EQ(game->CurrentLane(), 1);
    EXPECT_FLOAT_EQ(At(game, "BG/Road")->transform().localPosition().y, roadY);
    int frames = 2;
    while (!Notice() && frames < 200) {
        Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, game->Course()->BlankTime * 30.0f, 1.0f);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, Row(1)->FailedText);
    EXPECT_EQ(Notice()->endIcon, "shibai");
    EXPECT_TRUE(game->IsShow()) << "the end notice stays for its two seconds";
    StepSeconds(2.1f);
    EXPECT_FALSE(game->IsShow());
    EXPECT_FLOAT_EQ(PassBonus(), bonus);
    EXPECT_GE(RankScore() - score, 20);
    EXPECT_LE(RankScore() - score, 29);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kFailToast);
    EXPECT_TRUE(ExamStarted(exam));
}

TEST_F(UIGameAvoidObstaclesTest, TheCloseButtonDuringPlayLosesWithoutNoticeAndStillResumesTheExam) {
    BootScripted();
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIGameAvoidObstacles* game = Open();
    ASSERT_NE(game, nullptr);
    StepSeconds(5.0f);
    EXPECT_FALSE(ExamStarted(exam));
    Tap(game, "CloseBtn");
    EXPECT_FALSE(game->IsShow());
    EXPECT_FALSE(Notice());
    EXPECT_FLOAT_EQ(PassBonus(), bonus);
    EXPECT_GE(RankScore() - score, 20);
    EXPECT_LE(RankScore() - score, 29);
    EXPECT_TRUE(ExamStarted(exam));
    EXPECT_TRUE(game->Obstacles().empty());
    StepSeconds(3.0f);
    EXPECT_LE(RankScore() - score, 29) << "the settlement ran once";
}

// The road moves 0.03 x speed units of the original canvas per frame, whatever the frame time, and
// the speed steps up at the stage starts: Duration / stages x k.
TEST_F(UIGameAvoidObstaclesTest, SpeedStagesStartOnTimeAndTheRoadStepsPerFrame) {
    BootScripted();
    UIGameAvoidObstacles* game = Open();
    ASSERT_NE(game, nullptr);
    const ObstaclesGameCfg& course = *game->Course();
    ASSERT_GE(course.SpeedUp.size(), 2u);
    const float stage = course.Duration / static_cast<float>(course.SpeedUp.size());
    StepSeconds(3.0f);
    auto road = [&] { return At(game, "BG/Road")->transform().localPosition().y; };
    for (size_t k = 0; k < course.SpeedUp.size(); ++k) {
        while (game->LifeTime() < stage * static_cast<float>(k) + 0.5f && !game->IsLose()) {
            const std::string touch = DodgeTouch(game);
            if (!touch.empty()) engine::PointerInput::Tap(ScreenPoint(game, touch));
            Step(1);
        }
        ASSERT_FALSE(game->IsLose());
        EXPECT_FLOAT_EQ(game->RoadSpeed(), static_cast<float>(course.SpeedUp[k])) << "stage " << k;
        const float before = road();
        StepDt(0.07f);  // a long frame moves the road no further than a short one
        EXPECT_NEAR(before - road(), 0.03f * course.SpeedUp[k] * 100.0f, 1e-2f) << "stage " << k;
    }
}

TEST_F(UIGameAvoidObstaclesTest, RankModeOpensTheWheelWithTheLossDrawsAndTheSecondToastOneSecondLater) {
    BootScripted();
    UIGameAvoidObstacles* game = Open(true);
    ASSERT_NE(game, nullptr);
    StepSeconds(4.0f);
    Tap(game, "CloseBtn");
    EXPECT_EQ(WheelDraws(), Row(1)->FailDrawCntReward);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kFailToast);
    toastprobe::Dismiss();
    StepSeconds(0.9f);
    EXPECT_FALSE(toastprobe::IsShown());
    StepSeconds(0.2f);
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kRankFailToast);
    // Shown again with the row alone, the game runs in exam mode: the wheel is not asked again.
    UIManager::Instance().TryGetView<UITurntable>()->Hide();
    game = Open();
    StepSeconds(4.0f);
    Tap(game, "CloseBtn");
    EXPECT_EQ(WheelDraws(), -1);
}

// The same touches at the same frames give the same game at 1/30 s frames and at a window's frame
// times around 30 fps: lanes frame by frame, waves, the outcome and the frame of the end notice.
TEST_F(UIGameAvoidObstaclesTest, TheSameTouchesPlayTheSameGameHeadlessAndAtAJitteringThirtyFps) {
    BootScripted();
    UIGameAvoidObstacles* game = Open();
    ASSERT_NE(game, nullptr);
    std::vector<Touch> touches;
    const Played headless = Play(game, [](int) { return screentest::kFrame; }, nullptr, &touches);
    ASSERT_FALSE(touches.empty());
        random_->draws = 0;
    game = Open();
    const Played window = Play(game, [](int i) { return i % 3 == 0 ? 0.041f : (i % 3 == 1 ? 0.029f : 0.030f); },
                               &touches, nullptr);
    EXPECT_EQ(window.lost, headless.lost);
    EXPECT_EQ(window.waves, headless.waves);
    EXPECT_FLOAT_EQ(window.lifeTime, headless.lifeTime);
    EXPECT_EQ(window.noticeFrame, headless.noticeFrame);
    EXPECT_EQ(window.lanes, headless.lanes);
}

TEST_F(UIGameAvoidObstaclesTest, WithoutAGameRowThePanelHidesAndSettlesNothing) {
    BootScripted();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    auto* game = dynamic_cast<UIGameAvoidObstacles*>(UIManager::Instance().AddView("UIGameAvoidObstacles"));
    ASSERT_NE(game, nullptr);
    game->Init();
    game->Show();
    Step(2);
    EXPECT_FALSE(game->IsShow());
    EXPECT_EQ(RankScore(), score);
    EXPECT_FALSE(ExamStarted(exam));
}

}  // namespace
