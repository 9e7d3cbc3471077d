// The developer scene's checks.
#include "framework/app/TestScreen.h"

#include "engine/runtime/Application.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/log/LogUtilHelper.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "host/bridge/SDKProcessor.h"

void TestScreen::Awake() {
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    LogUtilHelper::InitLogUtil(true);
    sceneObject()->AddComponent<SDKCallBackHandler>();
}

void TestScreen::Start() {
    const glm::ivec2 screen = ScreenPixelSize();
    const glm::ivec2 safe = SafeAreaPixelSize();
    ShowOnLabel(ScreenSizeLabal, engine::Format("屏幕尺寸:{0}x{1}", screen.x, screen.y), mScreenSizeText);
    ShowOnLabel(SafeScreenSizeLabel, engine::Format("屏幕尺寸(Safe):{0}x{1}", safe.x, safe.y),
                mSafeScreenSizeText);
    StartMarkerTween();
}

// The marker turns at the first frame it reaches either bound.
void TestScreen::Update() {
    engine::Transform* marker = TweenTran2.Get();
    if (!marker) return;
    glm::vec3 p = marker->localPosition();
    p.x += static_cast<float>(fangxiang) * kStepPerFrame;
    marker->SetLocalPosition(p);
    if (p.x >= kSwingLimit || p.x <= -kSwingLimit) fangxiang = -fangxiang;
}

void TestScreen::OnClickResume() {
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON, nullptr, nullptr);
}

void TestScreen::OnClickPause() {
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::DOUBLE_PROTIF, nullptr, nullptr);
}

void TestScreen::ShowOnLabel(const engine::Ref<engine::SceneObject>& label, std::string text,
                             std::string& shown) {
    engine::SceneObject* object = label.Get();
    if (auto* view = object ? object->GetComponent<engine::Text>() : nullptr) view->SetText(text);
    shown = std::move(text);
}

void TestScreen::StartMarkerTween() {
    if (!TweenTran1) return;
    mMarkerTween = MarkerTween{
        .started = true, .targetLocalY = -500.0f, .duration = 3.0f, .linear = true, .yoyoForever = true};
}
