// The tutorial's talking host: the host figure makes its entrance, speaks the lines of one dialog group
// letter by letter in a speech box, and leaves. A tap finishes a line still being typed; a second tap,
// or the line's wait time, goes on to the next line.
#pragma once

#include <cstdint>
#include <vector>

#include "data/config/DialogCfg.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/BaseUI.h"

class UIDialog : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.01f;
    static constexpr float kSecondsPerLetter = 0.1f;
    static constexpr float kFadeSeconds = 1.0f;

    // Shows the panel and speaks group `id` from its first line; a group without rows shows nothing.
    void ShowDialog(int32_t id);
    void OnClickMask() { mIsClicked = true; }

    // The letters a line types: its 16-bit units less those of its rich-text tags.
    static int32_t VisibleLength(const std::string& content);
    int32_t CurrentIndex() const { return mCurDialogIndex; }
    bool IsTalking() const { return mDialogTask && mDialogTask->Running(); }
    engine::UISkeletonFigure* Figure() const { return mFigure.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    engine::Routine DialogProcess();
    engine::Routine SpeakLine(const DialogCfg& line);
    engine::Routine PlayAndWait(const char* animation);
    void StopDialogTask();
    void SetContent(const std::string& value);
    void ShowContentBG(bool show);
    void FadeMask(const char* hex);

    engine::Ref<engine::RectTransform> mSkelvaneRoot;
    engine::Ref<engine::UISkeletonFigure> mFigure;
    engine::Ref<engine::SceneObject> mContentBG;
    engine::Ref<engine::Text> mContent;
    const std::vector<DialogCfg>* mDialogList = nullptr;  // rows of the config tables, alive for the run
    TaskPtr mDialogTask;
    int32_t mCurDialogIndex = 0;
    engine::Tween mContentTweener;
    float mTimer = 0.0f;
    bool mIsClicked = false;
};
