// The developer scene's checks.
#include "framework/app/TestScreen.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "framework/log/LogUtilHelper.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "host/bridge/SDKProcessor.h"

namespace {

// An unset label is skipped, so a scene may leave out either size text.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* view = label.Get()) view->SetText(text);
}

// A developer's button: no click sound, and never held back by the tutorial's touch filter.
void OnClick(const engine::Ref<engine::SceneObject>& button, const engine::Action& action) {
    if (engine::SceneObject* obj = button.Get())
        ClickEventTriggerListener::Get(obj, "", true)->onClick = action;
}

}  // namespace

void TestScreen::Awake() {
    // The second marker moves a fixed step each frame, so this rate also sets its speed: 30 frames
    // of 10 units make 300 units a second.
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    LogUtilHelper::InitLogUtil(true);
    // Added from code, so the scene itself need not carry the host listener. Awake runs before
    // Start, so the listener is there before the buttons are bound.
    sceneObject()->AddComponent<SDKCallBackHandler>();
}

void TestScreen::Start() {
    ShowSizes();
    StartMarkerTween();
    BindButtons();
}

// Whole pixels: the safe area of a device is whole pixels, the engine keeps it in floats.
void TestScreen::ShowSizes() {
    const engine::Rect safe = engine::Screen::safeArea();
    SetLabel(ScreenSizeLabal,
             engine::Format("屏幕尺寸:{0}x{1}", engine::Screen::width(), engine::Screen::height()));
    // Rounds instead of cutting off, so a width held as 1079.9998 shows as 1080 and not 1079.
    SetLabel(SafeScreenSizeLabel,
             engine::Format("屏幕尺寸(Safe):{0}x{1}", std::lround(safe.width), std::lround(safe.height)));
}

void TestScreen::StartMarkerTween() {
    engine::Transform* marker = TweenTran1.Get();
    if (!marker) return;
    mMarkerTween = engine::TransformTweens::LocalMoveAxis(marker, engine::TransformTweens::Axis::Y,
                                                          kMarkerTargetY, kMarkerSeconds);
    // A loop count of -1 never ends, and Yoyo plays every second pass backwards: three seconds to
    // -500, three seconds back to the starting height.
    mMarkerTween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void TestScreen::BindButtons() {
    OnClick(ResumeButton, engine::Action::Bind<&TestScreen::OnClickResume>(this));
    OnClick(PauseButton, engine::Action::Bind<&TestScreen::OnClickPause>(this));
}

// The marker turns at the first frame it reaches either bound.
void TestScreen::Update() {
    engine::Transform* marker = TweenTran2.Get();
    if (!marker) return;
    glm::vec3 p = marker->localPosition();
    p.x += static_cast<float>(fangxiang) * kStepPerFrame;
    marker->SetLocalPosition(p);
    // From 0 the marker reaches 300 after 30 frames and the direction flips; the next frame gives
    // 290, inside the bounds, so it keeps going to -300.
    if (p.x >= kSwingLimit || p.x <= -kSwingLimit) fangxiang = -fangxiang;
}

void TestScreen::OnClickResume() {
    // Both callbacks are null, so this screen hears nothing of the outcome.
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON, nullptr, nullptr);
}

void TestScreen::OnClickPause() {
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::DOUBLE_PROTIF, nullptr, nullptr);
}
