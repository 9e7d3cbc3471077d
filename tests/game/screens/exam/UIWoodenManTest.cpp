// Red light, green light on its real template and the real tuning values, played by holding and
// lifting a finger on its touch area: a won race, a car shot at red, touches before the first green,
// computer cars that never or always fail, the close button, and the girl drawn by her own camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/GameConst.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "screens/exam/ModelView.h"
#include "screens/exam/UIWoodenMan.h"
#include "screens/exam/WoodenManItem.h"
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

constexpr int32_t kWoodenManRow = 2;

class UIWoodenManTest : public MiniGameFixture {
protected:
    UIWoodenMan* Open(bool rank = false) { return OpenGame<UIWoodenMan>(kWoodenManRow, rank); }

    bool Yellow(UIWoodenMan* game) { return game->LightSprite(0) == "huangdeng"; }
    // One frame of a player who holds the finger on green and lifts it as the lights turn yellow (or,
    // with holdThroughYellow, only at red).
    void PlayFrame(UIWoodenMan* game, bool holdThroughYellow) {
        const bool go = game->Status() == EWoodenManGameStatus::RUN && (holdThroughYellow || !Yellow(game));
        if (go && !held_) Press(game, "EventMask");
        if (!go && held_) Release(game, "EventMask");
        held_ = go;
        Step(1);
    }
    bool held_ = false;
};

TEST_F(UIWoodenManTest, LiftingTheFingerAtYellowReachesTheEndLineAndWins) {
    BootScripted();
    random_->unit = 1.0f;  // no computer car fails to stop
    const float bonus = PassBonus();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIWoodenMan* game = Open();
    ASSERT_NE(game, nullptr) << Errors();
    for (int i = 0; i < 30 * 60 && !game->IsGameOver(); ++i) {
        PlayFrame(game, false);
        if (i == 30 * 8) MaybeScreenshot("woodenman_race");
    }
    ASSERT_TRUE(game->IsGameOver());
    ASSERT_TRUE(Notice());
    EXPECT_TRUE(Notice()->isWin);
    EXPECT_EQ(Notice()->text, Row(kWoodenManRow)->SuccessText);
    EXPECT_EQ(Notice()->endIcon, "");
    EXPECT_FLOAT_EQ(PassBonus(), bonus + Row(kWoodenManRow)->PassPropReward);
    EXPECT_GE(RankScore() - score, 20);
    EXPECT_LE(RankScore() - score, 29);
    StepSeconds(2.1f);
    EXPECT_FALSE(game->IsShow());
    EXPECT_EQ(toastprobe::Shown(), MiniGameSettlement::kPassToast);
    EXPECT_TRUE(ExamStarted(exam));
}

TEST_F(UIWoodenManTest, HoldingThroughTheYellowLightIsShotAtTheFirstRedAndLosesWhenTheRayLands) {
    BootScripted();
    const int32_t score = RankScore();
    UIWoodenMan* game = Open();
    ASSERT_NE(game, nullptr) << Errors();
    while (game->Status() != EWoodenManGameStatus::STOP) PlayFrame(game, true);
    EXPECT_EQ(game->PlayerCar()->Status, EWoodenManItemStatus::ALIVE);
    PlayFrame(game, true);  // the first frame that reads the red light
    EXPECT_EQ(game->PlayerCar()->Status, EWoodenManItemStatus::DEAD);
    MaybeScreenshot("woodenman_shot");
    int frames = 0;
    while (!Notice() && frames < 120) {
        Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 45, 1);
    ASSERT_TRUE(Notice());
    EXPECT_FALSE(Notice()->isWin);
    EXPECT_EQ(Notice()->text, Row(kWoodenManRow)->FailedText);
    EXPECT_GE(RankScore() - score, 100);
    EXPECT_LE(RankScore() - score, 120);
}

TEST_F(UIWoodenManTest, TouchesBeforeTheFirstGreenAreIgnored) {
    BootScripted();
    UIWoodenMan* game = Open();
    ASSERT_NE(game, nullptr) << Errors();
    StepSeconds(1.0f);
    Press(game, "EventMask");
    Step(1);
    ASSERT_TRUE(StepUntil([&] { return game->Status() == EWoodenManGameStatus::RUN; }, 4.0f));
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(game->PlayerCar()->Speed, 0.0f);
    Release(game, "EventMask");
    Step(1);
    Press(game, "EventMask");
    StepSeconds(0.5f);
    EXPECT_GT(game->PlayerCar()->Speed, 0.0f);
}

// The chance that a computer car fails to stop: a unit draw at or under it fails.
TEST_F(UIWoodenManTest, ComputerCarsFailAtRedOnlyWhenTheirDrawIsWithinTheChance) {
    for (float unit : {1.0f, 0.0f}) {
        SCOPED_TRACE(unit);
        if (!GameCtrl::HasInstance()) BootScripted();
        random_->unit = unit;
        UIWoodenMan* game = Open();
        ASSERT_NE(game, nullptr) << Errors();
        while (game->Status() != EWoodenManGameStatus::STOP) Step(1);
        Step(1);  // the first frame that reads the red light
        const bool fails = unit <= GameConst::WOODEN_MAN_AI_DEAD_PROP();
        for (int i = 1; i < UIWoodenMan::TOTAL_CAR_CNT; ++i) {
            EXPECT_EQ(game->Car(i)->Status == EWoodenManItemStatus::DEAD, fails) << "car " << i;
        }
        Tap(game, "CloseBtn");
        Step(1);
    }
}

TEST_F(UIWoodenManTest, TheCloseButtonLosesAtOnceWithoutNotice) {
    BootScripted();
    const int32_t score = RankScore();
    UIExam* exam = OpenExam();
    UIWoodenMan* game = Open(true);
    ASSERT_NE(game, nullptr) << Errors();
    StepSeconds(5.0f);
    Tap(game, "CloseBtn");
    EXPECT_FALSE(game->IsShow());
    EXPECT_FALSE(Notice());
    EXPECT_GE(RankScore() - score, 100);
    EXPECT_LE(RankScore() - score, 120);
    EXPECT_EQ(WheelDraws(), Row(kWoodenManRow)->FailDrawCntReward);
    EXPECT_TRUE(ExamStarted(exam));
    EXPECT_EQ(game->Viewer(), nullptr) << "the model viewer is freed on hide";
}

TEST_F(UIWoodenManTest, TheGirlsViewerDrawsIntoItsOwnTextureOnALayerNoOtherCameraSees) {
    BootScripted();
    UIWoodenMan* game = Open();
    ASSERT_NE(game, nullptr) << Errors();
    ModelView* viewer = game->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->RenderTarget(), nullptr);
    EXPECT_EQ(viewer->RenderTarget()->width(), 256);
    EXPECT_EQ(viewer->RenderTarget()->height(), 256);
    EXPECT_EQ(At(game, "NPCFigure")->GetComponent<engine::RawImage>()->texture(), viewer->RenderTarget());
    const int layer = engine::Layers::NameToLayer(ModelView::kLayerName);
    ASSERT_GE(layer, 0);
    ASSERT_NE(viewer->Model(), nullptr);
    EXPECT_EQ(viewer->Model()->layer(), layer);
    std::vector<engine::Camera*> cameras;
    engine::Camera::GetAllCameras(cameras);
    int seeing = 0;
    for (engine::Camera* camera : cameras) {
        if (!camera->Sees(layer)) continue;
        ++seeing;
        EXPECT_EQ(camera, viewer->ViewCamera());
    }
    EXPECT_EQ(seeing, 1);
}

}  // namespace
