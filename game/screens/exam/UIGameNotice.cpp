// The mini-game notice: its fill from the seven values, its countdown task and its closing.
#include "screens/exam/UIGameNotice.h"

#include <cmath>

#include "engine/runtime/StateReset.h"
#include "engine/runtime/Time.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"

namespace {
// Keeps one notice panel, held in _instance, and fills it again while it is up instead of stacking
// a second. The values travel through an ObjectArray into fields, and the icons, texts, countdown
// and end effect are then set from those fields. A positive countdown runs as a task that ends in
// DestroySelf, where the game's callback is run. Initialising this constant registers
// ForgetInstance, so that a state reset drops the static reference.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UIGameNotice::ForgetInstance);
constexpr size_t kParameterCount = 7;

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->sceneObject()->SetActive(shown);
}
}  // namespace

void UIGameNotice::ShowGameNotice(bool isStart, int32_t countDown, const std::string& conStr,
                                  const std::string& titleIcon, const std::string& endIcon, engine::Action action,
                                  bool isWin) {
    if (_instance.Get() == nullptr) {
        UIGameNotice* notice = UIManager::Instance().AddView<UIGameNotice>();
        if (notice == nullptr) return;
        notice->Init();
        _instance = engine::Ref<UIGameNotice>(notice);
    }
    _instance.Get()->OnShown(ObjectArray{isStart, countDown, conStr, titleIcon, endIcon, std::move(action), isWin});
}

void UIGameNotice::OnInit(const ObjectArray& /*parameters*/) {
    mContent = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/Content"));
    mCountDown = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/CountDown"));
    mTitleImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/TitleImage"));
    mEndImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/EndImage"));
}

void UIGameNotice::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    StoreParameters(parameters);
    ShowIcons();
    ShowTexts();
    StartCountDown();
    if (!_isStart) PlayEndEffect();
    // Without a countdown the mask gets true, which lets a tap close the notice; with 3 seconds it
    // gets false and the task does the closing.
    AddBlackMask(_countDown <= 0, kMaskAlpha);
}

void UIGameNotice::StoreParameters(const ObjectArray& parameters) {
    // A shorter list leaves all seven fields as they were. The count and the indexes below must
    // match the array built in ShowGameNotice.
    if (parameters.size() < kParameterCount) return;
    _isStart = ParamAt<bool>(parameters, 0);
    _countDown = ParamAt<int32_t>(parameters, 1);
    _strCon = ParamAt<std::string>(parameters, 2);
    _titleIcon = ParamAt<std::string>(parameters, 3);
    _endIcon = ParamAt<std::string>(parameters, 4);
    _action = ParamAt<engine::Action>(parameters, 5);
    _isWin = ParamAt<bool>(parameters, 6);
}

void UIGameNotice::ShowIcons() {
    if (AtlasImage* title = mTitleImage.Get()) {
        title->spriteName(_titleIcon);
        // The size is set after the sprite, because the native size is that of the sprite now
        // assigned.
        title->SetNativeSize();
        SetShown(title, _isStart);
    }
    if (AtlasImage* stamp = mEndImage.Get()) {
        stamp->spriteName(_endIcon);
        stamp->SetNativeSize();
        SetShown(stamp, !_isStart);
    }
}

void UIGameNotice::ShowTexts() {
    WriteCountDown(_countDown);
    SetShown(mCountDown.Get(), _countDown > 0);
    if (engine::Text* content = mContent.Get()) {
        content->SetText(_strCon);
        SetShown(content, !_strCon.empty());
    }
}

void UIGameNotice::WriteCountDown(int32_t seconds) {
    if (engine::Text* text = mCountDown.Get()) text->SetText(std::to_string(seconds));
}

void UIGameNotice::StartCountDown() {
    _countTime = static_cast<float>(_countDown);
    // The old task stops before a new one starts: two at once would both lower _countTime and run
    // a refilled notice down at double speed.
    StopCountTask();
    if (_countTime > 0.0f) _countTask = TaskManager::Instance()->CreateTask(this, CountDownProcess(), true, false);
}

void UIGameNotice::StopCountTask() {
    if (_countTask) _countTask->Stop();
    _countTask.reset();
}

engine::Routine UIGameNotice::CountDownProcess() {
    while (_countTime > 0.0f) {
        _countTime -= engine::Time::deltaTime();
        // Rounding up keeps a second on screen until it has run out: 2.5 left shows 3, 2.0 shows
        // 2. The fmax keeps a long last frame from showing a negative number, as -1.3 would give
        // -1.
        WriteCountDown(static_cast<int32_t>(std::ceil(std::fmax(_countTime, 0.0f))));
        co_yield nullptr;
    }
    StopCountTask();
    DestroySelf();
}

void UIGameNotice::PlayEndEffect() {
    _resPath = _isWin ? kWinEffect : kLoseEffect;
    ParticlePoolService* effect = _pps.Get();
    if (effect == nullptr || effect->sceneObject() == nullptr) {
        AtlasImage* stamp = mEndImage.Get();
        effect = SceneObjectManager::Instance().AddEffect(std::string(kEffectRoot) + _resPath,
                                                          stamp ? &stamp->transform() : &transform(), false, false);
        _pps = engine::Ref<ParticlePoolService>(effect);
    }
    if (effect != nullptr) effect->Play();
    AudioManager::Instance()->PlayAudio(_isWin ? kWinSound : kLoseSound, AudioManager::SoundType::Normal, 1.0f, 1.0f,
                                        false);
}

// A second close of the same panel (a tap and its game in one frame) does nothing: it would take a
// newer notice out of the view registry and run the callback twice.
void UIGameNotice::DestroySelf() {
    if (mClosed) return;
    mClosed = true;
    // The reference is cleared before the callback runs, so a callback that shows another notice
    // gets a fresh panel and not this closing one.
    if (_instance.Get() == this) _instance = {};
    BaseUI::DestroySelf();
    engine::Action action = std::move(_action);
    _action = {};
    if (action) action.InvokeIfAlive();
    if (ParticlePoolService* effect = _pps.Get()) effect->StopAndDestroy();
    _pps = {};
}

void UIGameNotice::OnDestroy() {
    StopCountTask();
    BaseUI::OnDestroy();
}
