// The developer scene: its asset binds the screen's fields, the labels show the sizes, the frame-by-frame
// marker swings between the bounds, and the two buttons ask for rewarded advertisements that grant nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "framework/app/GameComponents.h"
#include "framework/app/PointShow.h"
#include "framework/app/TestScreen.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "host/bridge/SDKManager.h"
#include "support/ScriptedHost.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;

class TestScreenTest : public ::testing::Test {
protected:
    TestScreen* LoadScene() {
        RegisterEngineComponents();
        RegisterGameComponents();
        if (!SceneLoader::Load("Scenes/TestScreen")) return nullptr;
        SceneObject* root = Engine::Instance().FindRootObject("TestScreen");
        return root ? root->GetComponent<TestScreen>() : nullptr;
    }
    TestScreen* MakeInCode() {
        SceneObject* root = SceneObject::Create("TestScreen");
        root->BeginConstruction();
        auto* screen = root->AddComponent<TestScreen>();
        SceneObject* label = SceneObject::Create("Label", root, true);
        label->AddComponent<Text>();
        screen->ScreenSizeLabal = label;
        screen->TweenTran2 = &SceneObject::Create("Marker", root)->transform();
        root->EndConstruction();
        return screen;
    }

    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
};
}  // namespace

TEST_F(TestScreenTest, TheSceneAssetBindsTheScreensFields) {
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ScreenSizeLabal);
    EXPECT_EQ(screen->ScreenSizeLabal->name(), "ScreenSizeLabel");
    ASSERT_TRUE(screen->SafeScreenSizeLabel);
    ASSERT_TRUE(screen->TweenTran1);
    ASSERT_TRUE(screen->TweenTran2);
    EXPECT_EQ(screen->TweenTran2->sceneObject()->name(), "TweenTran2");
    EXPECT_EQ(screen->fangxiang, 1);
    const auto* point = screen->TweenTran1->sceneObject()->GetComponent<PointShow>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(point->EnableGizmos);
}

TEST_F(TestScreenTest, ItSetsUpTheDeviceAndItsListenerWithoutWaiting) {
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    const auto* listener = screen->sceneObject()->GetComponent<SDKCallBackHandler>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsInited());  // the desktop substitute answered inside the registration
}

TEST_F(TestScreenTest, TheLabelsShowTheSizesAndTheFirstMarkerIsTweened) {
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    engine_.Step(kStep);
    EXPECT_EQ(screen->ScreenSizeText(), "屏幕尺寸:750x1334");
    EXPECT_EQ(screen->SafeScreenSizeText(), "屏幕尺寸(Safe):750x1334");
    const auto& tween = screen->MarkerTweenRequest();
    EXPECT_TRUE(tween.started);
    EXPECT_EQ(tween.targetLocalY, -500.0f);
    EXPECT_EQ(tween.duration, 3.0f);
    EXPECT_TRUE(tween.linear);
    EXPECT_TRUE(tween.yoyoForever);
}

TEST_F(TestScreenTest, ALabelWithATextComponentShowsTheText) {
    TestScreen* screen = MakeInCode();
    engine_.Step(kStep);
    EXPECT_EQ(screen->ScreenSizeLabal->GetComponent<Text>()->text(), "屏幕尺寸:750x1334");
    EXPECT_FALSE(screen->MarkerTweenRequest().started);  // no first marker in this scene
}

TEST_F(TestScreenTest, TheSecondMarkerSwingsTenUnitsAFrameAndTurnsAtTheBounds) {
    TestScreen* screen = MakeInCode();
    std::vector<float> xs;
    for (int i = 0; i < 200; ++i) {
        engine_.Step(kStep);
        xs.push_back(screen->TweenTran2->localPosition().x);
    }
    EXPECT_EQ(xs[0], 10.0f);
    EXPECT_EQ(xs[29], 300.0f);  // reaches the bound at frame 30 and turns at once
    EXPECT_EQ(xs[30], 290.0f);
    EXPECT_EQ(xs[89], -300.0f);
    EXPECT_EQ(xs[90], -290.0f);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(std::abs(xs[i] - xs[i - 1]), 10.0f);
    for (float x : xs) EXPECT_LE(std::abs(x), 300.0f);
}

TEST_F(TestScreenTest, TheButtonsAskForRewardedAdsThatGrantNothing) {
    auto host = testsupport::ScriptedHost::Attach();
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    engine_.Step(kStep);
    host->requests.clear();
    screen->OnClickResume();
    static_cast<SimulatedClock&>(engine_.clock()).Advance(1.5);
    screen->OnClickPause();
    EXPECT_EQ(host->requests,
              (std::vector<std::string>{R"({"type":5,"rewardType":0})", R"({"type":5,"rewardType":2})"}));
    host->AnswerStatus("OnRewardAd", 1);
    host->AnswerStatus("OnRewardAd", 2);
    engine_.Step(kStep);
    EXPECT_TRUE(SDKManager::Instance().onRewardCompleted.IsNull());
    EXPECT_TRUE(SDKManager::Instance().onRewardAdShown.IsNull());
}
