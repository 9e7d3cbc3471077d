// The reward list dialog: a rotating light, four twinkling stars and one reward cell per reward. It
// grows in from the centre; once grown, a tap on its mask closes it and runs the pending close callback.
// It only shows the rewards: the callers grant them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/player/PropNode.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
#include "screens/manage/PropItem.h"

class UIRewardBounds : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kLightTurnSeconds = 3.0f;
    static constexpr float kTipsSeconds = 2.0f;
    static constexpr size_t kStarCount = 4;
    static constexpr float kRowPitch = 140.0f;

    static void ShowRewards(const std::vector<PropNode>& rewardList);
    // Also keeps `action` as the callback of the next close (a later show without one keeps it).
    static void ShowRewards(const std::vector<PropNode>& rewardList, engine::Action action);
    static void ShowReward(const PropNode& reward);
    // Rewards from [kind, id, count] lists (ornament lists skipped) followed by one per ornament id.
    static void ShowRewards(const std::vector<std::vector<int>>& rewardList,
                            const std::vector<std::string>& ornamentList);
    static std::vector<PropNode> BuildRewards(const std::vector<std::vector<int>>& rewardList,
                                              const std::vector<std::string>& ornamentList);

    const std::vector<engine::Ref<PropItem>>& PropItems() const { return mPropItems; }
    bool IsCanClickMask() const { return mIsCanClickMask; }
    // The tap on the mask: ignored while the dialog grows.
    void OnClickMask();

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    static UIRewardBounds* Open();
    void SetRewards(const std::vector<PropNode>& rewardList);
    void ArrangeRows(size_t shown);
    void TurnLight();
    void PulseCloseTips();
    void GrowBody();
    void TwinkleStars();
    void KillTweens();
    void ReleaseRows();

    static engine::Action mCloseCallBack;

    engine::Ref<engine::Transform> mBG;
    engine::Ref<engine::Transform> mLight;
    std::array<engine::Ref<AtlasImage>, kStarCount> mStarGroup;
    engine::Ref<engine::Transform> mBoundsZone;
    engine::Ref<engine::Text> mCloseTips;
    std::vector<engine::Ref<PropItem>> mPropItems;
    bool mIsCanClickMask = false;
};
