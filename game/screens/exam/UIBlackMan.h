// The stranger's offer: a paid survey that the player accepts, that runs BLACK_MAN_NEED_TIME seconds of
// the game clock (kept in the save, so it runs on while the game is closed) and whose reward the
// player then collects, once. The reward is worked out anew at every refresh and paid as last shown.
// The stranger hears of each change through BlackManRefreshStatus.
#pragma once

#include <cstdint>
#include <vector>

#include "data/player/PropNode.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

class PropItem;

class UIBlackMan : public BaseUI {
public:
    enum class EOfferState { Offer, Counting, Ready };

    static constexpr float kMaskAlpha = 0.5f;
    static constexpr float kCloseTipsSeconds = 2.0f;
    static constexpr float kRewardPitch = 150.0f;
    static constexpr int32_t kCoinProp = 1;
    static constexpr int32_t kPopularityProp = 2;
    static constexpr const char* kContent =
        "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0"
        "我是驾校联络员，我们很看好你的驾校，希望能够在这里做数据调研，调研时间很长，但是报酬同样丰富。";

    // The state of the saved offer time at `now`.
    static EOfferState StateOf(int64_t rewardUnixTime, int64_t now);
    // The reward as the player's state stands now: coins, popularity and, when the table has one, a prop.
    static std::vector<PropNode> CurrentReward();

    EOfferState State() const { return mState; }
    const std::vector<PropNode>& Reward() const { return mReward; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void Refresh();
    void ShowRewards();
    void ShowState();
    void OnCountDown();
    void WriteRemainingTime();
    void PulseCloseTips();
    void StopCountDown();
    void OnClickAccept();
    void OnClickGet();
    void OnClickMask();

    engine::Ref<engine::Text> mContent;
    engine::Ref<engine::Graphic> mTimeIcon;
    engine::Ref<engine::Text> mTime;
    engine::Ref<engine::Transform> mBoundsZone;
    engine::Ref<engine::SceneObject> mAcceptBtn;
    engine::Ref<engine::SceneObject> mGetBtn;
    engine::Ref<engine::SceneObject> mCantGetBtn;
    engine::Ref<engine::Text> mCloseTips;
    std::vector<engine::Ref<PropItem>> mRewardItems;
    std::vector<PropNode> mReward;
    EOfferState mState = EOfferState::Offer;
    bool mCountDownRegistered = false;
};
