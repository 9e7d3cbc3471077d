// The developer scene: its asset binds the screen's fields, the labels show the screen's and the safe
// area's real sizes, the first marker swings by tween and the second frame by frame, and the scene's two
// buttons, tapped, ask for rewarded advertisements that grant nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerInput.h"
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
// Thirty steps make one simulated second, so a 3 s tween leg takes 90 frames.
constexpr float kStep = 1.0f / 30;

class TestScreenTest : public ::testing::Test {
protected:
    // Returns null when the scene doesn't load, has no root named TestScreen or that root lacks
    // the component, so callers assert on the result before using it. Both registrations come
    // first, so that the loader can make the components the asset names. Calling it again in one
    // test is allowed, as the label test does.
    TestScreen* LoadScene() {
        RegisterEngineComponents();
        RegisterGameComponents();
        if (!SceneLoader::Load("Scenes/TestScreen")) return nullptr;
        SceneObject* root = Engine::Instance().FindRootObject("TestScreen");
        return root ? root->GetComponent<TestScreen>() : nullptr;
    }
    // Builds a smaller screen without the asset: one label and the second marker only. TweenTran1
    // and the safe area's label stay unset, which lets tests check that the screen copes without
    // them. The fields are filled between BeginConstruction and EndConstruction, so the screen is
    // complete before its first frame.
    TestScreen* MakeInCode() {
        SceneObject* root = SceneObject::Create("TestScreen");
        root->BeginConstruction();
        auto* screen = root->AddComponent<TestScreen>();
        screen->ScreenSizeLabal = SceneObject::Create("Label", root, true)->AddComponent<Text>();
        screen->TweenTran2 = &SceneObject::Create("Marker", root)->transform();
        root->EndConstruction();
        return screen;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kStep);
    }
    // A tap at a point of the design screen (the screen is the design screen unless a test sets it).
    void Tap(glm::vec2 point) {
        // The tap is followed by one frame, so whatever it triggers has run by the time this
        // returns.
        PointerInput::Tap(point);
        Step();
    }

    testsupport::TempFolder data_;
    // Takes the path of data_, so it must be declared after that member; it is also destroyed
    // first, while the folder still exists.
    Engine engine_{EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
};
}  // namespace

TEST_F(TestScreenTest, TheSceneAssetBindsTheScreensFields) {
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ScreenSizeLabal);
    EXPECT_EQ(screen->ScreenSizeLabal->sceneObject()->name(), "ScreenSizeLabel");
    ASSERT_TRUE(screen->SafeScreenSizeLabel);
    ASSERT_TRUE(screen->TweenTran1);
    ASSERT_TRUE(screen->TweenTran2);
    EXPECT_EQ(screen->TweenTran2->sceneObject()->name(), "TweenTran2");
    // The asset supplies this value; the test pins it along with the object references.
    EXPECT_EQ(screen->fangxiang, 1);
    ASSERT_TRUE(screen->ResumeButton);
    ASSERT_TRUE(screen->PauseButton);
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
    // The component is looked for on the screen's own object, where the asset load or the screen
    // itself must have put it.
    const auto* listener = screen->sceneObject()->GetComponent<SDKCallBackHandler>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsInited());  // the desktop substitute answered inside the registration
}

TEST_F(TestScreenTest, TheLabelsShowTheScreenAndTheSafeAreaInPixels) {
    // One device: its size, its safe area and the two label texts expected. The third case is the
    // second turned to landscape, with its insets taken off the width instead of the height: 2340
    // - 96 - 2148 leaves 96 on the far side.
    struct Case {
        glm::ivec2 screen;
        Rect safe;  // width 0: never set
        const char* size;
        const char* safeSize;
    };
    const Case cases[] = {
        {{750, 1334}, {}, "屏幕尺寸:750x1334", "屏幕尺寸(Safe):750x1334"},
        {{1080, 2340}, {0, 102, 1080, 2106}, "屏幕尺寸:1080x2340", "屏幕尺寸(Safe):1080x2106"},
        {{2340, 1080}, {96, 0, 2148, 1080}, "屏幕尺寸:2340x1080", "屏幕尺寸(Safe):2148x1080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Screen holds process-wide state, so the safe area of the previous case would otherwise
        // carry over into this one.
        Screen::Reset();
        Screen::SetSize(c.screen.x, c.screen.y);
        // The first case leaves the safe area unset, and its second label is then expected to show
        // the full screen, 750x1334.
        if (c.safe.width > 0) Screen::SetSafeArea(c.safe);
        TestScreen* screen = LoadScene();
        ASSERT_NE(screen, nullptr);
        // The labels are read after a frame has run, not straight after the load.
        Step();
        EXPECT_EQ(screen->ScreenSizeLabal->text(), c.size);
        EXPECT_EQ(screen->SafeScreenSizeLabel->text(), c.safeSize);
    }
}

// Linear, 3 s each way, back and forth for ever: one frame moves it 500 / 90 units.
TEST_F(TestScreenTest, TheFirstMarkerSwingsDownToMinus500AndBackForEver) {
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    Step();
    ASSERT_TRUE(screen->MarkerTween().IsActive());
    // One frame of travel, about 5.56 units, plus a little for rounding. The checks thus hold
    // whether or not the frame that starts the tween already moves the marker.
    const float frameStep = 500.0f / 90 + 0.01f;
    EXPECT_NEAR(screen->TweenTran1->localPosition().y, 0.0f, frameStep);  // from its place in the scene
    // One leg is 90 frames: frame 45 is 1.5 s and half way at -250, frame 90 is the far end, and
    // frame 180 is back at the start. Frames 225 and 270 repeat the first leg, which shows that
    // the swing goes on after one full round.
    const struct {
        int frame;
        float y;
    } expected[] = {{45, -250.0f}, {90, -500.0f},  {135, -250.0f},
                    {180, 0.0f},   {225, -250.0f}, {270, -500.0f}};
    // One frame has already run above, so the first pass steps 44 frames to reach frame 45.
    int frame = 1;
    for (const auto& e : expected) {
        Step(e.frame - frame);
        frame = e.frame;
        EXPECT_NEAR(screen->TweenTran1->localPosition().y, e.y, frameStep) << "frame " << e.frame;
        // The tween may change y only; x keeps its place from the scene.
        EXPECT_FLOAT_EQ(screen->TweenTran1->localPosition().x, -200.0f);
    }
    EXPECT_TRUE(screen->MarkerTween().IsActive());
}

TEST_F(TestScreenTest, ALabelWithATextComponentShowsTheTextAndNoMarkerMeansNoTween) {
    TestScreen* screen = MakeInCode();
    Step();
    EXPECT_EQ(screen->ScreenSizeLabal->text(), "屏幕尺寸:750x1334");
    EXPECT_FALSE(screen->MarkerTween().IsActive());  // no first marker in this scene
}

TEST_F(TestScreenTest, TheSecondMarkerSwingsTenUnitsAFrameAndTurnsAtTheBounds) {
    TestScreen* screen = MakeInCode();
    std::vector<float> xs;
    // xs[i] is the position after frame i + 1. Two hundred frames cover three turns: at 300 on
    // frame 30, at -300 on frame 90 and at 300 again on frame 150.
    for (int i = 0; i < 200; ++i) {
        Step();
        xs.push_back(screen->TweenTran2->localPosition().x);
    }
    EXPECT_EQ(xs[0], 10.0f);
    EXPECT_EQ(xs[29], 300.0f);  // reaches the bound at frame 30 and turns at once
    EXPECT_EQ(xs[30], 290.0f);
    EXPECT_EQ(xs[89], -300.0f);
    EXPECT_EQ(xs[90], -290.0f);
    // Exact comparison works because the positions are multiples of ten, which a float holds
    // exactly. A pause or a shortened step at a bound would show up here as a difference other
    // than 10.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(std::abs(xs[i] - xs[i - 1]), 10.0f);
    for (float x : xs) EXPECT_LE(std::abs(x), 300.0f);
}

TEST_F(TestScreenTest, TappingTheButtonsAsksForRewardedAdsThatGrantNothing) {
    // Attached before the scene loads, so the scripted host also receives what the screen asks for
    // while starting; that is cleared below to leave only the requests of the taps.
    auto host = testsupport::ScriptedHost::Attach();
    TestScreen* screen = LoadScene();
    ASSERT_NE(screen, nullptr);
    Step();
    host->requests.clear();
    // The design screen is 750 wide, so 375 is its middle and this point is (205, 75); y counts up
    // from the bottom.
    Tap({375 - 170, 75});  // the first button, bottom left
    // Moves time on by 1.5 s without running a frame, to set the two taps apart. The cast relies
    // on the engine running on a simulated clock here.
    static_cast<SimulatedClock&>(engine_.clock()).Advance(1.5);
    Tap({375 + 170, 75});  // the second, bottom right
    Tap({375, 700});       // nothing there
    // Two requests for three taps: the buttons differ only in rewardType, 0 and then 2, and the
    // tap on the empty place adds nothing.
    EXPECT_EQ(host->requests,
              (std::vector<std::string>{R"({"type":5,"rewardType":0})", R"({"type":5,"rewardType":2})"}));
    // The host answers with two statuses in turn, and a frame follows so that anything they set
    // off has run before the check.
    host->AnswerStatus("OnRewardAd", 1);
    host->AnswerStatus("OnRewardAd", 2);
    Step();
    // With both callbacks empty, no code is left waiting to hand out a reward.
    EXPECT_TRUE(SDKManager::Instance().onRewardCompleted.IsNull());
    EXPECT_TRUE(SDKManager::Instance().onRewardAdShown.IsNull());
}
