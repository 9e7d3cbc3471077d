// The strong guide's step selection, run once a frame from its start until it is killed or destroyed.
#include "guide/StrongGuide.h"

#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "guide/UIGuide.h"

// Steers the guide through mState. QueryUIStatus calls SelectStep, which applies the current step
// when the state allows it and the step's page matches. ShowGuideUI holds the state at Showing
// while the overlay is up, then resets it and moves to the next step.
void StrongGuide::OnStart() {
    Guide::OnStart();
    if (IsBeingDestroyed()) return;  // a guide without steps ended inside its start
    mQueryUIStatusRoutine = StartRoutine(QueryUIStatus());
}

void StrongGuide::OnStop() {
    Guide::OnStop();
    mQueryUIStatusRoutine = 0;
}

void StrongGuide::OnKilled() {
    Guide::OnKilled();
    mQueryUIStatusRoutine = 0;
}

void StrongGuide::GotoNextStep() { Guide::GotoNextStep(); }

void StrongGuide::GotoStep(int32_t stepNum) { Guide::GotoStep(stepNum); }

void StrongGuide::CheckFinishCondition() {
    Guide::CheckFinishCondition();
    // StepNum counts from zero, so with three steps only 3 or more means that all are done.
    if (mFinishConditionComplete && StepNum >= static_cast<int32_t>(StepList().size())) OnStop();
}

void StrongGuide::ForceRefresh() { SelectStep(); }

engine::Routine StrongGuide::ShowGuideUI(GuideStep* step, engine::Ref<BaseUI> coveredUI) {
    UIGuide* overlay = UIManager::Instance().AddView<UIGuide>();
    if (overlay != nullptr) {
        overlay->Init();
        overlay->Show();
        overlay->RefreshGuide(GuideID, step, coveredUI.Get(), IsStrongStep(), IsGuideClickFinished());
    }
    mState = EGuideState::Showing;
    mCachedUI = coveredUI;
    // Held as a reference because the overlay can be destroyed between two frames; that ends the
    // wait just as hiding does. Without an overlay the loop ends at once.
    const engine::Ref<UIGuide> shown(overlay);
    while (shown && shown->IsShow()) co_yield nullptr;
    mCachedUI.Reset();
    mState = EGuideState::None;
    // Cleared before moving on, so that a handle set during GotoNextStep is not wiped here.
    mShowGuideRoutine = 0;
    GotoNextStep();
}

engine::Routine StrongGuide::QueryUIStatus() {
    for (;;) {
        // After a true result the selection runs again in the same frame, without a yield.
        if (!SelectStep()) co_yield nullptr;
    }
}

bool StrongGuide::SelectStep() {
    GuideStep* step = CurrentStep();
    if (mState == EGuideState::Waiting) return false;
    if (mState == EGuideState::Showing) {
        const EGuideStyle style = step ? step->StepData()->GuideStyle : EGuideStyle::None;
        if (style == EGuideStyle::Dialog || style == EGuideStyle::Delay) return false;
        const BaseUI* cached = CachedUI();
        // The view this step was shown over is gone. A step whose page contains UI_ANY is exempt,
        // as it is not tied to one view.
        if ((cached == nullptr || !cached->IsShow()) && !(step && step->StepData()->GuidePage.find(GuideStep::UI_ANY) != std::string::npos)) {
            UIGuide* overlay = UIManager::Instance().TryGetView<UIGuide>();
            if (overlay && overlay->IsShow()) overlay->OnGuideActionFinish(GuideID);
            // The show routine must stop before the step advances; otherwise its own ending would
            // call GotoNextStep a second time.
            if (mShowGuideRoutine != 0) StopRoutine(mShowGuideRoutine);
            mShowGuideRoutine = 0;
            GotoNextStep();
            mCachedUI.Reset();
            return true;
        }
        return false;
    }
    if (step != nullptr && step->IsUIMatch(CoveredUI())) {
        const std::string& signal = step->StepData()->Signal;
        if (signal.empty() || TakeSignal(signal)) {
            // Signals still queued are dropped, so that an old one cannot start a later step.
            mSignalList.clear();
            const size_t next = static_cast<size_t>(StepNum) + 1;
            ApplyGuideStep(step, CoveredUI(), next < StepList().size() ? StepList()[next].get() : nullptr);
        } else {
            mState = EGuideState::Waiting;
        }
    }
    return false;
}
