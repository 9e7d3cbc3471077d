// The opening comic, shown once on a new player's first run: its pages play one after another, each
// advanced by a tap once its animation is over; a skip button (from the second page on) ends it at
// once. Its end records the comic as seen, starts a one-second curtain and enters the school under it.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIStartCG : public BaseUI {
public:
    static constexpr float kPageRestTime = 0.5f;
    static constexpr float kEnterLoadingDelay = 0.5f;
    static constexpr float kLoadingHold = 1.0f;

    size_t PageCount() const { return mOpenPages.size(); }
    engine::SceneObject* Page(size_t index) const;
    engine::Text* Tips() const { return mTips.Get(); }
    AtlasImage* JumpBtn() const { return mJumpBtn.Get(); }
    bool IsCanClickMask() const { return mIsCanClickMask; }
    bool IsEnded() const { return mIsEnded; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void TakeComic();
    void FindPages();
    void StartTipsPulse();
    engine::Routine PageProcess();
    void StartPage(size_t index);
    void ShowJumpBtn();
    bool PageAnimationEnded(size_t index) const;
    void OnClickMask();
    void OnClickJumpBtn();
    void EndCG();
    void ReleaseComic();
    void OnUpdate();

    engine::Ref<engine::SceneObject> mOpening;
    std::vector<engine::Ref<engine::SceneObject>> mOpenPages;
    std::vector<engine::Ref<engine::Animator>> mOpenAnims;
    engine::Ref<engine::Text> mTips;
    engine::Ref<AtlasImage> mJumpBtn;
    float mEnterLoadingTimer = 0.0f;
    TaskPtr mTask;
    bool mIsCanClickMask = false;
    bool mIsClickedMask = false;
    bool mIsEnded = false;
};
