// Advertisement and report entry points over the bridge.
#include "host/bridge/SDKProcessor.h"

#include "engine/runtime/Time.h"
#include "host/analytics/ReportSender.h"
#include "host/bridge/SDKManager.h"

// Passes advertisement and report requests from screens on to SDKManager, and custom reports go
// the same way, while sender-based reports go to ReportSender. The forced advertisement is the one
// request held back here: it is checked against the real time since start-up and the moment of the
// last forced request. The other entry points keep no state, so what they do depends on the bridge
// behind them.
void SDKProcessor::ShowRewardAd(ERewardAdType rewardType, const engine::Action& onRewarded,
                                const engine::Action& onRewardShown) {
    SDKManager::Instance().ShowRewardAd(onRewarded, onRewardShown, rewardType);
}

// Zero in mPlayForceAdTime means that no forced request has gone out yet. At 100 s the first
// request is still refused, since 100 <= 120; at 130 s it goes out and 130 is stored, so the next
// one passes from 250 s on.
void SDKProcessor::ShowForceAd(int32_t forceIdx, const engine::Action& onForce) {
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    const bool quietAfterStart = mPlayForceAdTime <= 0.0f && now <= FORCE_AD_INTERVAL;
    const bool tooSoon = mPlayForceAdTime > 0.0f && now < mPlayForceAdTime + FORCE_AD_INTERVAL;
    if (!mIsActiveForceAd || quietAfterStart || tooSoon) {
        onForce.InvokeIfAlive();
        return;
    }
    mPlayForceAdTime = now;
    SDKManager::Instance().ShowForceAd(forceIdx, onForce);
}

void SDKProcessor::LoadRewardAd(ERewardAdType rewardType) {
    SDKManager::Instance().LoadRewardAd(rewardType);
}

void SDKProcessor::ShowBannerAd(int32_t bannerIdx, int32_t state) {
    SDKManager::Instance().ShowBannerAd(bannerIdx, state);
}

void SDKProcessor::ShowSplashAd() {
    SDKManager::Instance().Imp().ShowSplashAd();
}

void SDKProcessor::ReportEvent(const Sender& sender, bool bTop, const std::string& extraParam) {
    ReportSender::SendReport(sender, bTop, extraParam);
}

// The empty argument array makes the manager send `value` unformatted, so a literal "{0}" in it
// stays as it is.
void SDKProcessor::ReportEventCustom(const std::string& eventId, const std::string& key,
                                     const std::string& value, bool) {
    SDKManager::Instance().ReportEvent(eventId, key, value, false, ObjectArray());
}
