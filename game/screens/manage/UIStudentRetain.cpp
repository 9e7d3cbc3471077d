// The retain pop-up. The advertisement's reward is tied to the student it was asked for: when that
// student no longer waits once the reward comes (gone, or the pop-up closed and another one waiting),
// the car is still granted as watched, but no other student is sent on in its place.
#include "screens/manage/UIStudentRetain.h"

#include <cmath>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/log/LogUtil.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Follows one waiting student from ShowRetain to the reward. ShowRetain stores the student, fills
// the widgets and calls Show; while shown, Update copies the reception's timer into the slider and
// label. A click on the get button starts the advertisement with its own copy of the student and
// car id, since OnHide empties mStudent and the reward may come after that. OnAdRewarded then
// grants the car and settles the reception only if the same student still waits there.
constexpr const char* kClickSound = "click";

// Null while no game runs. HasInstance is asked first so that Instance is not called then, and
// both callers handle the null.
ReceptionCenter* Reception() {
    return GameCtrl::HasInstance() ? GameCtrl::Instance().ReceCenter() : nullptr;
}
}  // namespace

void UIStudentRetain::OnInit(const ObjectArray& /*parameters*/) {
    mStudentIcon = GetComponentByName<AtlasImage>("BG/StudentIcon");
    mSlider = GetComponentByName<engine::Slider>("BG/Slider");
    mSliderText = GetComponentByName<engine::Text>("BG/Slider/Content");
    mWantIcon = GetComponentByName<AtlasImage>("BG/IWant/Icon");
    mWantText = GetComponentByName<engine::Text>("BG/IWant/Content");
    mNeedFixed = GetSceneObjectByName("BG/Need/FixedRt");
    mNeedValue = GetComponentByName<engine::Text>("BG/Need/Value");
    mGetBtn = GetSceneObjectByName("BG/GetBtn");
    mCloseBtn = GetSceneObjectByName("BG/CloseBtn");
    // The mask gets no action here, so closing by hand goes through the close button and
    // OnClickClose.
    AddBlackMask(false, kMaskAlpha);
    if (engine::SceneObject* get = mGetBtn.Get())
        ClickEventTriggerListener::Get(get, kClickSound, false)->onClick =
            engine::Action::Bind<&UIStudentRetain::OnClickGet>(this);
    if (engine::SceneObject* close = mCloseBtn.Get())
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIStudentRetain::OnClickClose>(this);
}

void UIStudentRetain::ShowRetain(Student* student) {
    // Returns before mStudent is touched, so a null argument also leaves a student already shown
    // in place.
    if (student == nullptr) return;
    mStudent = engine::Ref<Student>(student);
    ConfigManager& config = ConfigManager::Instance();
    const CarCfg* car = config.GetCarCfg(student->TargetCarId());
    // Without a car row the icon keeps the sprite it had, while the sentence below is still
    // written, with an empty model name.
    if (AtlasImage* icon = mWantIcon.Get(); icon && car) {
        icon->spriteName("CarIcon$" + car->Icon);
        icon->SetNativeSize();
    }
    if (AtlasImage* icon = mStudentIcon.Get()) {
        if (const StudentCfg* kind = config.GetStudenCfg(student->Id())) {
            icon->spriteName("StudentIcon$" + kind->Icon);
            icon->SetNativeSize();
        }
    }
    if (engine::Text* want = mWantText.Get()) want->SetText("我想开" + (car ? car->Model : std::string()));
    // Whole seconds left are 0 or more while time remains, so -1 forces the label to be written
    // even if the new student has the same second left as the previous one.
    mShownSecond = -1;
    RefreshCountdown();
    Show();
}

void UIStudentRetain::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::RetrieveStudent, false, "");
}

void UIStudentRetain::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // The pop-up lets go of the student here; the copy held by a running advertisement is separate
    // and stays usable.
    mStudent = {};
}

void UIStudentRetain::Update() {
    if (IsShow()) RefreshCountdown();
}

std::string UIStudentRetain::CountdownText(float secondsLeft) {
    // Rounds down: 12.9 seconds left read as 12, and the last second reads as 0.
    return engine::Format("离开倒计时：{0}s", static_cast<int64_t>(std::floor(secondsLeft)));
}

void UIStudentRetain::RefreshCountdown() {
    const ReceptionCenter* reception = Reception();
    const float left = reception ? reception->AngryTimer() : 0.0f;
    const float full = GameConst::STUDENT_ANGRY_TIME();
    // The slider shows the share still left, so 15 of 30 seconds give 0.5 and it falls towards 0.
    // A full time of 0 would divide by zero and gives an empty slider instead.
    if (engine::Slider* slider = mSlider.Get()) slider->SetValue(full > 0.0f ? left / full : 0.0f);
    // Rewritten only when the whole second changes, so a shown pop-up allocates no text per frame.
    const auto second = static_cast<int64_t>(std::floor(left));
    if (engine::Text* label = mSliderText.Get(); label && second != mShownSecond) {
        mShownSecond = second;
        label->SetText(CountdownText(left));
    }
}

void UIStudentRetain::OnClickGet() {
    Student* student = mStudent.Get();
    // Reached when no student was stored, was released by OnHide, or no longer exists; no
    // advertisement is started then.
    if (student == nullptr) {
        LogUtil::LogError("没有需要挽回的学生，请检查~");
        return;
    }
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_SaveStudent, false, "");
    const engine::Ref<Student> asked(student);
    // Read now rather than at the reward, so the car granted is the one wanted at the time of the
    // click even if the student has gone by then.
    const int32_t carId = student->TargetCarId();
    sdk.ShowRewardAd(ERewardAdType::COMMON,
                     engine::Action::FromLambda([this, asked, carId] { OnAdRewarded(asked, carId); }, this),
                     engine::Action{});
}

void UIStudentRetain::OnAdRewarded(engine::Ref<Student> student, int32_t carId) {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_SaveStudent, false, "");
    // Granted before the reception is told, so the player data already has the car when the
    // student's wait is resolved.
    PlayerData::Instance().GetNewCar(std::to_string(carId), true);
    ReceptionCenter* reception = Reception();
    // The test of student.Get() matters by itself: with the asked student gone and nobody waiting,
    // both sides would be null and compare equal.
    if (reception && student.Get() && reception->AngryStudent() == student.Get()) reception->AngryStudentResult(true);
}

void UIStudentRetain::OnClickClose() { Hide(); }
