// The single entry point through which screens ask for advertisements and send analytics reports.
// Rewarded advertisements hand their callbacks to the bridge before the request; forced ones are
// rationed in real time: none in the first FORCE_AD_INTERVAL seconds, then at most one per interval.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/core/Singleton.h"
#include "host/analytics/Sender.h"
#include "host/bridge/ERewardAdType.h"

class SDKProcessor : public Singleton<SDKProcessor> {
public:
    static constexpr float FORCE_AD_INTERVAL = 120.0f;

    // `onRewarded` runs when the host reports the advertisement watched, `onRewardShown` when shown.
    void ShowRewardAd(ERewardAdType rewardType, const engine::Action& onRewarded,
                      const engine::Action& onRewardShown);
    // `onForce` runs exactly once, before this returns, whether or not a request is sent.
    void ShowForceAd(int32_t forceIdx, const engine::Action& onForce);
    void LoadRewardAd(ERewardAdType rewardType);
    void ShowBannerAd(int32_t bannerIdx, int32_t state);
    void ShowSplashAd();
    void ReportEvent(const Sender& sender, bool bTop, const std::string& extraParam);
    // Sends the three texts as they are; `useBMS` is not used.
    void ReportEventCustom(const std::string& eventId, const std::string& key, const std::string& value,
                           bool useBMS);

    bool IsActiveForceAd() const { return mIsActiveForceAd; }
    float PlayForceAdTime() const { return mPlayForceAdTime; }

private:
    friend class Singleton<SDKProcessor>;
    SDKProcessor() = default;

    bool mIsActiveForceAd = true;
    float mPlayForceAdTime = 0.0f;
};
