// The loading curtain: a black panel that slides in from the right, holds with a spinner, runs its
// completion while it still covers the screen and slides out to the left. One per run, made on first
// use. It also starts, once per run, the pooling of the figures the school needs later.
// Deliberate: a new curtain drops the running one without its completion.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/scene/SequenceFrame.h"
#include "framework/ui/BaseUI.h"

class UILoading : public BaseUI {
public:
    static constexpr float TWEEN_TIME = 0.3f;
    static constexpr int32_t kRoleCount = 55;

    // The curtain of the run, loaded (hidden) and initialised on first access; null when its template
    // does not load.
    static UILoading* Instance();

    // Starts a curtain: onStart runs and the panel shows before this returns. waitTime > 0 holds that
    // many seconds, 0 not at all, < 0 until SetLooping(false). Either callback may be null.
    void ShowLoading(const std::string& content, float waitTime, engine::Action onStart,
                     engine::Action onCompleted);
    // false ends the hold of a curtain started with a negative wait.
    void SetLooping(bool looping) { mIsLooping = looping; }
    // Shows (with the caption) or hides the panel at once, without slide or routine; progress is unused.
    void SetLoading(bool bShow, const std::string& content, float progress);
    // Starts the pooling of the school's figures, once per run; later calls do nothing.
    void PreLoadSkelvane();

    bool IsPreLoadStarted() const { return mIsInitedSkelvane; }
    SequenceFrame* Spinner() const { return mSequenceFrame.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::Routine LoadingProcess(float waitTime, engine::Action onStart, engine::Action onCompleted);
    engine::Routine PreLoadSkelvaneProcess();
    void SetSpinnerActive(bool active);
    void StopLoadingTask();

    static inline engine::Ref<UILoading> mInstance;

    engine::Ref<SequenceFrame> mSequenceFrame;
    engine::Ref<engine::Text> mContent;
    bool mIsLooping = false;
    TaskPtr mLoadingTask;
    bool mIsInitedSkelvane = false;
    TaskPtr mPreLoadSkelvaneTask;
};
