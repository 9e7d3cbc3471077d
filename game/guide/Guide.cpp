// The walk of one guide through its steps: applying a step in its style, the signals from the screens,
// and the move to the next step; the choice of when a step applies is the strong guide's routine.
#include "guide/Guide.h"

#include <charconv>

#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/EventTriggerListener.h"
#include "guide/GuideText.h"
#include "guide/UIDialog.h"
#include "guide/UIGuide.h"

namespace {
// The host-character dialog of the step's group, fetched by class name and shown; null (the step
// passes) when the group is not a whole number, and then the dialog is hidden again.
BaseUI* OpenHostDialog(const std::string& groupParam) {
    UIDialog* dialog = UIManager::Instance().AddView<UIDialog>();
    if (dialog == nullptr) return nullptr;
    dialog->Init();
    int32_t group = 0;
    const char* end = groupParam.data() + groupParam.size();
    const auto [stop, ec] = std::from_chars(groupParam.data(), end, group);
    // The number must fill the whole parameter, and from_chars skips no blanks: "12" opens group
    // 12, while "12a" and " 12" hide the dialog and let the step pass.
    if (groupParam.empty() || ec != std::errc() || stop != end) {
        dialog->Hide();
        return nullptr;
    }
    dialog->ShowDialog(group);
    return dialog;
}

bool IsOverlayStyle(EGuideStyle style) {
    return style == EGuideStyle::Text || style == EGuideStyle::Finger || style == EGuideStyle::Mask ||
           style == EGuideStyle::PickUp || style == EGuideStyle::Solicit;
}
}  // namespace

const std::vector<std::string>& Guide::Guide_ExcludeUI_List() {
    static const std::vector<std::string> list{"UIToast", "UIAssetsBounds", "UITopNotice"};
    return list;
}

BaseUI* Guide::CoveredUI() {
    if (!UIManager::HasInstance()) return nullptr;
    return UIManager::Instance().GetTopUI(&Guide_ExcludeUI_List(), false);
}

GuideStep* Guide::CurrentStep() const { return IsStepValid() ? mStepList[static_cast<size_t>(StepNum)].get() : nullptr; }

void Guide::Init(const GuideData* guideData, GuideFinishFunc finishConditionSatisfy, GuideFinishFunc allFinishFunc) {
    if (guideData == nullptr) return;
    // The copy comes first because the conditions and steps below are built from mData, so they do
    // not depend on the caller's object living on.
    mData = *guideData;
    mFinishCondSatisfyFunc = std::move(finishConditionSatisfy);
    mAllFinishFunc = std::move(allFinishFunc);
    StepNum = 0;
    GuideID = mData.GuideID;
    mGuideOpenConditionList.clear();
    // The factory returns null for kinds it does not build; those are left out and so cannot hold
    // the guide back.
    for (const GuideConditionData& data : mData.OpenCondition)
        if (auto condition = GuideCondition::CreateGuideCondition(data, this, nullptr))
            mGuideOpenConditionList.push_back(std::move(condition));
    mStepList.clear();
    for (const GuideStepData& data : mData.StepData) mStepList.push_back(std::make_unique<GuideStep>(&data, this));
}

void Guide::Update() {
    CheckFinishCondition();
    OnUpdate();
}

void Guide::CheckFinishCondition() {
    if (mFinishConditionComplete || StepNum < static_cast<int32_t>(mStepList.size())) return;
    // Set before the callback, so a nested call or the next Update cannot report the same finish
    // again. A guide of three steps reports when StepNum reaches 3, an empty one as soon as it
    // starts.
    mFinishConditionComplete = true;
    mFinishCondSatisfyFunc.InvokeIfAlive(this);
}

void Guide::OnStart() {
    CancelScreenInput();
    for (int32_t id : mData.TriggerSystemBounds) PlayerData::Instance().UnlockSystem(id, true);
    mState = EGuideState::None;
    // Cleared before GotoStep, which runs the finish check itself; left set from an earlier run,
    // it would keep this run from reporting.
    mFinishConditionComplete = false;
    for (auto& step : mStepList) step->SetGuideClicked(false);
    mCachedUI.Reset();
    GotoStep(0);
}

void Guide::OnKilled() {
    // A step's routine may end by calling GotoNextStep, so one left running could move a killed
    // guide on.
    StopAllRoutines();
    mShowGuideRoutine = 0;
}

void Guide::GotoNextStep() {
    // Asked before the index moves, as the flag belongs to the step being left. It may sit on an
    // early step, so the guide can be recorded as completed while later steps still run.
    if (const GuideStep* step = CurrentStep(); step && step->StepData()->StepCompleteGuide)
        PlayerData::Instance().CompleteGuide(GuideID);
    GotoStep(StepNum + 1);
}

void Guide::GotoStep(int32_t stepNum) {
    StepNum = stepNum;
    // Back to None even for an unchanged index; OnSignal uses this to start a step over when its
    // page is no longer on top.
    mState = EGuideState::None;
    CheckFinishCondition();
}

void Guide::OnStop() { mAllFinishFunc.InvokeIfAlive(this); }

void Guide::CancelScreenInput() {
    PEventSystem::Instance().BroadcastEvent(PEvent::CancelScreenInput, this);
    ClickEventTriggerListener::ClearEvent();
    EventTriggerListener::ClearEvent();
}

bool Guide::TakeSignal(const std::string& signal) {
    for (auto it = mSignalList.begin(); it != mSignalList.end(); ++it) {
        if (*it != signal) continue;
        // Takes out one occurrence only: from A, B, A a request for A leaves B, A.
        mSignalList.erase(it);
        return true;
    }
    return false;
}

void Guide::OnSignal(const std::string& signalName) {
    GuideStep* step = CurrentStep();
    switch (mState) {
        case EGuideState::Showing:
            mSignalList.push_back(signalName);
            if (step && signalName == step->StepData()->CompleteSignal) {
                CancelScreenInput();
                CompletedCurrentStep();
            }
            return;
        // Kept for later, so a signal that comes before the step is ready can still be found by
        // TakeSignal.
        case EGuideState::None: mSignalList.push_back(signalName); return;
        case EGuideState::Waiting:
            // Older signals are dropped here, and this one is not stored either: it starts the
            // step now or is lost.
            mSignalList.clear();
            if (!step || signalName != step->StepData()->Signal) return;
            if (step->IsUIMatch(CoveredUI())) {
                ApplyGuideStep(step, CoveredUI(), StepNum + 1 < static_cast<int32_t>(mStepList.size())
                                                      ? mStepList[static_cast<size_t>(StepNum + 1)].get()
                                                      : nullptr);
            } else {
                GotoStep(StepNum);
            }
            return;
    }
}

void Guide::CompletedCurrentStep() {
    UIGuide* overlay = UIManager::Instance().TryGetView<UIGuide>();
    if (overlay && overlay->IsShow()) {
        // With the overlay on screen the index is not moved here; the overlay is told to complete
        // the step.
        overlay->CompleteCurrentStep(GuideID);
        return;
    }
    GotoNextStep();
}

BaseUI* Guide::ForceOpenView(const std::string& page) {
    UIManager& views = UIManager::Instance();
    const std::vector<std::string> kept{"UIMain", page};
    views.HideAllView(&kept);
    if (BaseUI* view = views.AddView(page)) {
        view->Init();
        view->Show();
    }
    return views.TryGetView(page);
}

void Guide::ApplyGuideStep(GuideStep* step, BaseUI* coveredUI, GuideStep* /*nextStep*/) {
    if (step == nullptr || step->StepData() == nullptr) return;
    const GuideStepData& data = *step->StepData();
    if (data.IsForceOpenPage && (coveredUI == nullptr || coveredUI->sceneObject()->name() != data.GuidePage))
        coveredUI = ForceOpenView(data.GuidePage);
    // The routines run on over later frames, when the view may be gone, so they hold a Ref and not
    // the raw pointer.
    const engine::Ref<BaseUI> covered(coveredUI);
    if (IsOverlayStyle(data.GuideStyle)) {
        OnStepApplyBefore();
        mShowGuideRoutine = StartRoutine(ShowGuideUI(step, covered));
        return;
    }
    switch (data.GuideStyle) {
        case EGuideStyle::None: GotoNextStep(); return;
        case EGuideStyle::Dialog:
            OnStepApplyBefore();
            StartRoutine(DialogProcess(step, covered));
            return;
        case EGuideStyle::Show_UI:
            OnStepApplyBefore();
            StartRoutine(ShowUIProcess(step, covered));
            return;
        case EGuideStyle::Hide_UI:
            OnStepApplyBefore();
            StartRoutine(HideUIProcess(step, covered));
            return;
        // No routine is started: the step ends when OnSignal receives its CompleteSignal in this
        // state.
        case EGuideStyle::Wait_Signal: mState = EGuideState::Showing; return;
        case EGuideStyle::Delay: StartRoutine(DelayProcess(step)); return;
        default: return;  // a style past the enumeration leaves the step as it is
    }
}

// The base shows nothing and does not move on; a guide that uses overlay styles must override this
// and see to the advance.
engine::Routine Guide::ShowGuideUI(GuideStep* /*step*/, engine::Ref<BaseUI> /*coveredUI*/) { co_yield nullptr; }

engine::Routine Guide::DialogProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI) {
    mState = EGuideState::Showing;
    mCachedUI = coveredUI;
    const engine::Ref<BaseUI> dialog(OpenHostDialog(step->StepData()->GuideParam));
    while (dialog && dialog->IsShow()) co_yield nullptr;
    // One more frame passes after the dialog closes, and also when none opened, before the guide
    // moves on.
    co_yield nullptr;
    mState = EGuideState::None;
    mCachedUI.Reset();
    step->SetGuideClicked(true);
    GotoNextStep();
}

engine::Routine Guide::ShowUIProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI) {
    mState = EGuideState::Showing;
    mCachedUI = coveredUI;
    const auto parts = guidetext::Split(step->StepData()->GuideParam, ',');
    // "UIShop,2" names the view UIShop and passes "2"; without a comma the argument is an empty
    // string, and pieces after the second are ignored.
    const std::string argument = parts.size() > 1 ? std::string(parts[1]) : std::string();
    if (BaseUI* view = UIManager::Instance().AddView(parts[0])) {
        view->Init();
        // A view already on screen is not shown again, so the argument does not reach it.
        if (!view->IsShow()) view->Show(ObjectArray{argument});
    }
    co_yield nullptr;
    step->SetGuideClicked(true);
    GotoNextStep();
}

engine::Routine Guide::HideUIProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI) {
    mState = EGuideState::Showing;
    mCachedUI = coveredUI;
    const auto parts = guidetext::Split(step->StepData()->GuideParam, ',');
    // Only looked up, not added: a view that is not there needs no hiding, and the step passes
    // after one frame.
    if (BaseUI* view = UIManager::Instance().TryGetView(parts[0])) view->Hide();
    co_yield nullptr;
    step->SetGuideClicked(true);
    GotoNextStep();
}

engine::Routine Guide::DelayProcess(GuideStep* step) {
    mState = EGuideState::Showing;
    float seconds = 0.0f;
    if (guidetext::TryParseFloat(step->StepData()->GuideParam, seconds)) {
        // A delay of 1.0 with frames of 0.4 goes 0.6, 0.2, -0.2 and ends after three frames. Zero,
        // negative or unreadable values do not wait at all.
        while (seconds > 0.0f) {
            co_yield nullptr;
            seconds -= engine::Time::deltaTime();
        }
    }
    mState = EGuideState::None;
    step->SetGuideClicked(true);
    GotoNextStep();
}
