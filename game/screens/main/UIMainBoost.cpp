// UIMain: the hold-to-boost button: press, hold step, release, and the needle's swing and jitter.
// The game speed itself follows RuntimeProperty.IsBoosting.
#include "screens/main/UIMain.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/scene/AudioManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "guide/GuideManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {
// Holding the button spends BoostTime, and mIsBoostBtnDown and the runtime flag IsBoosting rise
// and fall together with the hold. A press with time left raises both and swings the needle to 0
// degrees; the swing's last callback hands over to a jitter that restarts itself. The hold step
// takes the frame's delta off BoostTime and ends the hold itself once nothing is left. The swing
// runs under BOOST_SEQ_ID and the jitter directly on the pointer, so code that stops the needle
// has to kill both.
constexpr const char* kBoostStartSound = "boost_start";
constexpr const char* kBoostEndSound = "boost_end";
constexpr float kNeedleSwingSeconds = 0.5f;
constexpr float kNeedleJitterSeconds = 0.15f;
constexpr float kNeedleJitterDegrees = 20.0f;
constexpr float kNeedleRestDegrees = 180.0f;

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayAudio(name, AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
}

// Does nothing for a missing object or one already in the wanted state, so press and release can
// call it without checking first.
void SetShown(engine::SceneObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// HasInstance is asked first, so Instance() is not reached when there is no guide manager.
bool IsGuideRunning() { return GuideManager::HasInstance() && GuideManager::Instance().IsWorking(); }
}  // namespace

void UIMain::BindBoostButton() {
    engine::SceneObject* button = mBoostBtn.Get();
    if (button == nullptr) return;
    ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(button, "click", false);
    listener->onDown = engine::Action::Bind<&UIMain::OnBoostBtnDown>(this);
    listener->onEnter = engine::Action::Bind<&UIMain::OnBoostBtnEnter>(this);
    listener->onUp = engine::Action::Bind<&UIMain::OnBoostBtnUp>(this);
}

void UIMain::OpenFullBoost() { OpenView("UIFullBoost"); }

void UIMain::OnBoostBtnDown() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (info == nullptr) return;
    // Without boost time neither flag is raised and no tween starts; the press only opens the
    // view.
    if (info->BoostTime <= 0.0f) {
        OpenFullBoost();
        return;
    }
    PlayerData::Instance().RuntimeInfo()->IsBoosting = true;
    SDKProcessor::Instance().ReportEvent(QirnEvents::click::speedUp::clickSpeedUp, false, "");
    mIsBoostBtnDown = true;
    PlaySound(kBoostStartSound);
    SetShown(mScreenEffect ? mScreenEffect->sceneObject() : nullptr, true);
    SetShown(mBoostPPS ? mBoostPPS->sceneObject() : nullptr, true);
    engine::RectTransform* pointer = mBoostPointer.Get();
    if (mBoostSeq.IsActive() && mBoostSeq.IsPlaying()) engine::Tweens::Kill(BOOST_SEQ_ID);
    // The half-second return turn of an earlier release may still be running on the pointer; left
    // alive, it would write the same rotation as the new swing.
    TweenExtend::DOKillEx(pointer);
    if (pointer == nullptr) return;
    mBoostSeq = engine::Tweens::NewSequence();
    mBoostSeq
        .Append(TweenExtend::DOLocalRotateEx(pointer, {0.0f, 0.0f, 0.0f}, kNeedleSwingSeconds)
                    .SetEase(engine::Ease::InCubic))
        .AppendCallback(this, [this] { OnBoostPointerCompleted(); })
        .SetId(BOOST_SEQ_ID);
}

// The needle shivers near 0 degrees for as long as the button is held.
void UIMain::OnBoostPointerCompleted() {
    // This test is what ends the chain: each jitter calls back here on completion, and after a
    // release the next call stops.
    if (!mIsBoostBtnDown) return;
    engine::RectTransform* pointer = mBoostPointer.Get();
    engine::Tweens::Kill(BOOST_SEQ_ID);
    TweenExtend::DOKillEx(pointer);
    if (pointer == nullptr) return;
    // A fresh angle from 0 to 20 degrees is drawn for each shiver. Two yoyo loops of 0.15 s go out
    // and back, so a draw of 12 turns 0 to 12 to 0 in 0.3 s.
    const float r = engine::Engine::Instance().random().Range(0.0f, kNeedleJitterDegrees);
    TweenExtend::DOLocalRotateEx(pointer, {0.0f, 0.0f, r}, kNeedleJitterSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(this, [this] { OnBoostPointerCompleted(); });
}

// The hold step: also run when the pointer comes back over the held button, as the listener calls it.
void UIMain::OnBoostBtnEnter() {
    if (!mIsBoostBtnDown) return;
    PlayerProperty* info = PlayerData::Instance().Info();
    if (info == nullptr) return;
    if (info->BoostTime <= 0.0f) {
        // The release runs before the view opens, so the flags are down by then and later hold
        // steps return at the first test until a new press.
        OnBoostBtnUp();
        OpenFullBoost();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The last step may go below zero: 0.010 left minus a 0.016 frame gives -0.006, and the next
    // call ends the hold.
    info->BoostTime -= dt;
    if (!IsGuideRunning()) return;
    mGuideBoostTimer += dt;
    if (mGuideBoostTimer < 1.0f) return;
    ++mGuideBoostCounter;
    // Subtracting one second rather than clearing keeps the remainder: 0.99 plus 0.02 sends a
    // signal and leaves 0.01. One call sends at most one signal.
    mGuideBoostTimer -= 1.0f;
    SendGuideSignal(engine::Format("boost:{0}s", mGuideBoostCounter));
}

// The running guide hears the signal; the last one sent is kept for the HUD's own checks.
void UIMain::SendGuideSignal(const std::string& signal) {
    mLastGuideSignal = signal;
    GuideManager::Instance().OnSendGuideSignal(signal);
}

// Also the release of a press that found no boost time (it plays the end sound and turns the needle back).
void UIMain::OnBoostBtnUp() {
    mIsBoostBtnDown = false;
    PlayerData::Instance().RuntimeInfo()->IsBoosting = false;
    SetShown(mScreenEffect ? mScreenEffect->sceneObject() : nullptr, false);
    SetShown(mBoostPPS ? mBoostPPS->sceneObject() : nullptr, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(kBoostStartSound);
    PlaySound(kBoostEndSound);
    engine::RectTransform* pointer = mBoostPointer.Get();
    engine::Tweens::Kill(BOOST_SEQ_ID);
    TweenExtend::DOKillEx(pointer);
    TweenExtend::DOLocalRotateEx(pointer, {0.0f, 0.0f, kNeedleRestDegrees}, kNeedleSwingSeconds)
        .SetEase(engine::Ease::OutQuad);
}

void UIMain::OnCancelScreenInput() {
    // The test keeps a cancel without a hold from playing the end sound and turning the needle.
    if (mIsBoostBtnDown) OnBoostBtnUp();
}
