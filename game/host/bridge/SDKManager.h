// The game's facade of the host bridge: every request goes through here, and it holds the one pair of
// pending rewarded callbacks that the listener settles when the host answers.
// Deliberate: a pending callback is taken out of its slot before it runs, so it runs at most once and a
// callback that asks for a new advertisement keeps the new pair. A rewarded request that the repeat
// guard drops leaves the pair of the request in flight in place: the advertisement being shown pays
// the reward of the button that asked for it, and the dropped request's callbacks never run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/Singleton.h"
#include "host/bridge/ConfigType.h"
#include "host/bridge/ERewardAdType.h"
#include "host/bridge/FuncType.h"
#include "host/bridge/SDKImp.h"

class SDKListener;

class SDKManager : public Singleton<SDKManager> {
public:
    SDKImp& Imp() { return *mImp; }

    void SetListener(const SDKListener& listener) { mImp->SetListener(listener); }
    void Exit() { mImp->Exit(); }
    // With format arguments, `value` is first filled in as a "{0}" pattern; without, it goes out as is.
    // `useBMS` is not used.
    void ReportEvent(const std::string& eventId, const std::string& key, const std::string& value,
                     bool useBMS, const ObjectArray& param_arr);
    std::string GetConfig(ConfigType type) { return mImp->GetConfig(type); }
    void LoadRewardAd(ERewardAdType rewardType) { mImp->LoadRewardAd(rewardType); }
    void ShowRewardAd(const engine::Action& onReward, const engine::Action& onRewardAdShown,
                      ERewardAdType rewardType);
    // Each runs its pending callback unless `bJustClear`, and clears it.
    void OnRewardAdShown(bool bJustClear) { Settle(onRewardAdShown, bJustClear); }
    void OnRewardCompleted(bool bJustClear) { Settle(onRewardCompleted, bJustClear); }
    // Sends the forced request, then runs `onForce` at once, whatever the host does.
    void ShowForceAd(int32_t forceIdx, const engine::Action& onForce);
    void OnForceCompleted() {}
    void ShowBannerAd(int32_t bannerIdx, int32_t status);
    void ShowInfoStreamAd(int32_t status) { mImp->ShowInfoStreamAd(status); }
    void ShowSplashAd() { mImp->ShowSplashAd(); }
    void DoVibrate(int32_t mode) { mImp->DoVibrate(mode); }
    void RequestNoParameter(FuncType ft) { mImp->RequestNoParameter(ft); }

    engine::Action onRewardCompleted;
    engine::Action onRewardAdShown;
    engine::Action onForceCompleted;  // nothing sets or runs it
    bool IsStopBannerAd = false;
    // Real time since start-up of the last forced advertisement the host reported watched.
    float ForceAdTime = 0.0f;

protected:
    void OnInit() override { mImp = std::make_unique<SDKImp>(); }

private:
    friend class Singleton<SDKManager>;
    SDKManager() = default;

    static void Settle(engine::Action& pending, bool bJustClear);

    std::unique_ptr<SDKImp> mImp;
};
