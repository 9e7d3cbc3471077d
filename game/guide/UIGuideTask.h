// The dialog of the current main-line guide task: number and title, condition and progress, the
// rewards, a go button to the screen where the task is done and a get button that claims it.
#pragma once

#include <string>

#include "data/config/GuideTaskCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/BaseUI.h"

class GuideTask;

class UIGuideTask : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr const char* FINGER_EFFECT = "Map/items/finger";

    // The condition text of a task row, "{0}" filled by its type; empty for a type outside 1..25.
    static std::string ConditionText(const GuideTaskCfg& cfg);
    int RewardCount() const { return mRewardCount; }
    ParticlePoolService* Finger() const { return mFinger.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void Refresh();
    void RefreshTexts();
    void RefreshButtons();
    engine::LoopItem* FillReward(engine::LoopListView& list, int index);
    void OnClickGoto();
    void OnClickGet();
    void OnClickClose();
    void OpenGoto();
    void ReturnFinger();
    void Bind(const engine::Ref<engine::SceneObject>& obj, engine::Action handler);

    engine::Ref<engine::SceneObject> mGotoBtn;
    engine::Ref<engine::SceneObject> mGetBtn;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mCondition;
    engine::Ref<engine::Text> mProgress;
    engine::Ref<engine::LoopListView> mRewardList;
    engine::Ref<ParticlePoolService> mFinger;
    GuideTask* mTask = nullptr;  // the manager's one guide task, alive for the whole run
    const GuideTaskCfg* mCfg = nullptr;
    int mRewardCount = 0;
};
