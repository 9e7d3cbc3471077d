// The prize wheel after a training match: up to eight prizes of the player's store level; each draw runs
// a light over the slots not yet won, slowing down, to a prize picked by weight, which is paid and marked
// won. The match grants the draws; with none left an advertisement sets them to two.
// Deliberate: the weighted pick is the shared one (a weight is an advantage over a common draw, not a
// proportional chance), the light's timing counts frames, and nothing of a wheel is saved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/BaseUI.h"
#include "framework/util/RandomObject.h"
#include "screens/exam/TurntableItem.h"

class UITurntable : public BaseUI {
public:
    struct TurntableRandomObj : RandomObject {
        int32_t No = 0;
    };

    static constexpr size_t kSlotCount = 8;
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr int32_t kAdDraws = 2;
    static constexpr int32_t kFirstWaitFrames = 2;
    static constexpr int32_t kBlinkStates = 6;
    static constexpr int32_t kBlinkFrames = 2;
    static constexpr int32_t kMinLaps = 3;
    static constexpr int32_t kMaxLaps = 6;
    static constexpr const char* kNoDrawToast = "抽奖次数不足，无法抽奖~";
    static constexpr const char* kNoPrizeError = "转盘没有计算出奖励";

    // Opens the wheel with `cnt` draws; nothing when the panel does not load.
    static void ShowTurntable(int32_t cnt);

    int32_t DrawCnt() const { return mDrawCnt; }
    int32_t GetBoundsCnt() const { return mGetBoundsCnt; }
    const std::vector<engine::Ref<TurntableItem>>& Items() const { return mItemList; }
    const std::vector<TurntableRandomObj>& RandomObjs() const { return mRandomObjList; }
    bool IsDrawing() const { return mDrawTask && mDrawTask->Running(); }
    // The steps of the running light that end on slot `no` after `laps` laps over the slots not won.
    int32_t StepsTo(int32_t no, int32_t laps) const;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void OnClickDrawBtn();
    void OnClickAdBtn();
    void OnAdRewarded();
    void OnClickCloseBtn();
    void StartDraw();
    engine::Routine DrawProcess();
    void OnBounds(int32_t no);
    void RefreshRemainCount();
    void CheckDrawBtnState();
    void SetBlocking(bool blocking);
    size_t NextOpenSlot(size_t from) const;
    void ReleaseItems();

    std::array<engine::Ref<engine::RectTransform>, kSlotCount> mRewardTrans;
    int32_t mDrawCnt = 0;
    std::vector<engine::Ref<TurntableItem>> mItemList;
    std::vector<TurntableRandomObj> mRandomObjList;
    int32_t mGetBoundsCnt = 0;
    TaskPtr mDrawTask;

    engine::Ref<engine::SceneObject> mDrawBtn;
    engine::Ref<engine::SceneObject> mAdBtn;
    engine::Ref<engine::Text> mRemainCount;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<engine::SceneObject> mStopEvent;
};
