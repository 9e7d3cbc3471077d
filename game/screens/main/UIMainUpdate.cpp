// The main HUD's per-frame update (gauges, countdowns, fingers) and the hint fingers it places.
#include <algorithm>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveStatus.h"
#include "engine/runtime/Time.h"
#include "framework/app/App.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/GameUtils.h"
#include "guide/GuideManager.h"
#include "screens/main/UIMain.h"

#include "guide/GuideManager.h"
#include "screens/main/UIToast.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Runs the HUD's per-frame steps in a fixed order, each reading player or school state and writing
// it to widgets that may be missing. Remembered values, such as the last second shown, keep texts
// from being rebuilt while nothing changes. The finger steps are tied together by the finger
// references they share: the guide-task finger gives way to the pick-up, achievement and rank
// fingers and to a running guide. Three helpers place, return and show or hide those fingers.
constexpr const char* kProgressNotSaved = "进度无法保存，请检查存储空间";
constexpr const char* kProgressSavedAgain = "进度已恢复保存";
}  // namespace

void UIMain::Update() {
    // This test has to stay first, because steps below use Info() without testing it again.
    if (!PlayerData::Instance().Info()) return;  // no save loaded: nothing to show yet
    const float dt = engine::Time::deltaTime();
    UpdateBoostGauge();
    UpdateDoubleProfit();
    UpdateNotSuitSlider();
    UpdateDeliveryTimer();
    UpdateExamLock();
    UpdateGuideTaskFinger(dt);
    UpdateAchievementFinger();
    UpdateSaveNotice();
    TeacherStateUpdate();
    UpdateMagnetoKing(dt);
    UpdateAngel(dt);
    DropPieUpdate(dt);
    UpdatePickUpFinger(dt);
}

// The gauge, then the hold step while the button is held.
void UIMain::UpdateBoostGauge() {
    if (AtlasImage* gauge = mBoostSlider.Get())
        gauge->SetFillAmount(Share(PlayerData::Instance().Info()->BoostTime, GameConst::MAX_BOOST_TIME()));
    // The press handler is run again on each frame for as long as the button stays down.
    if (mIsBoostBtnDown) OnBoostBtnEnter();
}

void UIMain::UpdateDoubleProfit() {
    const int64_t remain = PlayerData::Instance().RuntimeInfo()->DoubleProfitRemainTime;
    engine::Text* timer = mProfitx2Timer.Get();
    // Clamping to 0 makes all expired values count as the same second, so the text is cleared once
    // and not rewritten as the remainder falls further.
    if (timer && ShowsNewSecond(mShownProfitSeconds, std::max<int64_t>(remain, 0)))
        timer->SetText(remain > 0 ? GameUtils::ConvertTime2(remain, false, true) : std::string());
    // Whole Unix seconds are compared, so this holds on the frames within the second of expiry.
    // The flag is set here but not cleared.
    if (PlayerData::Instance().Info()->DoubleProfitExpireTime == App::Instance()->NowUnixTime()) mProfitx2Red = true;
    const bool running = remain > 0;
    const char* icon = running ? "pic-shouyi2" : "pic-shouyi1";
    if (AtlasImage* image = mProfitxIcon.Get(); image && image->spriteName() != icon) image->spriteName(icon);
    // The badge is the opposite of the running state, so an active state equal to running means it
    // has to flip.
    if (engine::SceneObject* badge = mProfitxDoubleIcon.Get(); badge && badge->activeSelf() == running)
        badge->SetActive(!running);
}

void UIMain::UpdateNotSuitSlider() {
    engine::RectTransform* button = mNotSuitStudentBtn.Get();
    AtlasImage* slider = mNotSuitSlider.Get();
    if (!button || !slider || !button->sceneObject()->activeSelf()) return;
    const ReceptionCenter* reception = GameCtrl::Instance().ReceCenter();
    if (!reception) return;
    slider->SetFillAmount(Share(reception->AngryTimer(), GameConst::STUDENT_ANGRY_TIME()));
}

void UIMain::UpdateDeliveryTimer() {
    engine::SceneObject* button = mDeliveryBtn.Get();
    engine::Text* timer = mDeliveryTimerLabel.Get();
    if (!button || !timer || !button->activeSelf()) return;
    const auto delivery = PlayerData::Instance().GetCoutDownDeliveryProperty();
    // The label is visible exactly while there is a delivery to count down, and this is settled
    // before the early return below.
    if (timer->sceneObject()->activeSelf() != (delivery != nullptr)) timer->sceneObject()->SetActive(delivery != nullptr);
    if (!delivery) return;
    const int64_t left = delivery->DeliveryTime - App::Instance()->NowUnixTime();
    if (ShowsNewSecond(mShownDeliverySeconds, left)) timer->SetText(GameUtils::ConvertTime3(left, true, true));
}

void UIMain::UpdateExamLock() {
    engine::SceneObject* button = mLockExamBtn.Get();
    if (!button) return;
    const RuntimeProperty& runtime = *PlayerData::Instance().RuntimeInfo();
    if (button->activeSelf() != runtime.IsExamLocking) button->SetActive(runtime.IsExamLocking);
    if (!runtime.IsExamLocking) return;
    engine::Text* timer = mLockExamTimer.Get();
    if (timer && ShowsNewSecond(mShownExamSeconds, runtime.ExamCDTime))
        timer->SetText(GameUtils::ConvertTime2(runtime.ExamCDTime, false, true));
}

// The player hears once when progress stops reaching storage and once when it is saved again; the
// detail of what is wrong goes to the log and the console.
void UIMain::UpdateSaveNotice() {
    const bool saved = SaveStatus::IsProgressSaved();
    // Only a change gets past this line, so a lasting storage problem does not repeat its toast on
    // each frame.
    if (saved == mToldProgressSaved) return;
    mToldProgressSaved = saved;
    UIToast::ShowToast(saved ? kProgressSavedAgain : kProgressNotSaved);
}

// The guide-task finger comes back every MAIN_FINGERCD seconds that nothing else holds it back.
void UIMain::UpdateGuideTaskFinger(float dt) {
    if (!PlayerData::Instance().IsSystemUnlocked(8, false)) return;
    // While something holds the finger back its countdown stands still, and it goes on from the
    // same value afterwards.
    if (IsGuideWorking() || mPickUpFingerPPS || mAchFingerPPS || mRankFingerPPS) {
        SetFingerVisible(mFingerPPS, false);
        return;
    }
    // At 0 or below the finger is placed and the countdown is set. The following frames count down
    // and keep it visible, and at the next 0 a finger that still exists is kept, not placed again.
    if (mFingerCD > 0.0f) {
        mFingerCD -= dt;
        SetFingerVisible(mFingerPPS, true);
        return;
    }
    if (!mFingerPPS) mFingerPPS = PlaceFinger(mGuideTaskBtn.Get());
    mFingerCD = GameConst::MAIN_FINGERCD();
}

void UIMain::UpdateAchievementFinger() {
    // This step does not place a finger; it just hides an existing one while a guide runs and
    // shows it again afterwards.
    if (mAchFingerPPS) SetFingerVisible(mAchFingerPPS, !IsGuideWorking());
}

// Countdown texts are formatted only when their second changes, so a steady frame allocates nothing.
bool UIMain::ShowsNewSecond(int64_t& shown, int64_t seconds) {
    // The new value is stored before true is returned, so a caller must write its text on that
    // same call. Callers test the label first, so a missing label does not use up the second.
    if (shown == seconds) return false;
    shown = seconds;
    return true;
}

// ---- Fingers ----

ParticlePoolService* UIMain::PlaceFinger(engine::SceneObject* button) {
    // Null comes back for a missing button, and the caller's reference then stays empty so a later
    // call can try again.
    if (!button) return nullptr;
    ParticlePoolService* finger =
        SceneObjectManager::Instance().AddEffect(FINGER_EFFECT, &button->transform(), true, true);
    if (finger) finger->Play();
    return finger;
}

void UIMain::ReturnFinger(engine::Ref<ParticlePoolService>& finger) {
    // The object goes back through the manager just if it still exists, but the reference is
    // cleared in either case, which allows a new finger to be placed.
    if (ParticlePoolService* f = finger.Get()) SceneObjectManager::Instance().DestroyObject(f->sceneObject(), true);
    finger.Reset();
}

void UIMain::SetFingerVisible(const engine::Ref<ParticlePoolService>& finger, bool visible) {
    ParticlePoolService* f = finger.Get();
    if (f && f->sceneObject()->activeSelf() != visible) f->sceneObject()->SetActive(visible);
}

// A running guide holds the HUD's own hint fingers back.
bool UIMain::IsGuideWorking() { return GuideManager::HasInstance() && GuideManager::Instance().IsWorking(); }
