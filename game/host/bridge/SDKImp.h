// The request builders of the host protocol over one platform: each request is one compact JSON object
// with its keys in a fixed order per type. Rewarded requests are guarded against repeats: one sent at
// most a second of real time after the previous one that went out is not sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/serial/Json.h"
#include "host/bridge/ConfigType.h"
#include "host/bridge/ERewardAdType.h"
#include "host/bridge/FuncType.h"
#include "host/bridge/IPlatformImp.h"

class SDKListener;

class SDKImp {
public:
    static constexpr float kRewardRepeatSeconds = 1.0f;

    // The host bridge's platform when the engine has a bridge attached, else the desktop substitute.
    SDKImp();
    explicit SDKImp(std::unique_ptr<IPlatformImp> platform) : _platform(std::move(platform)) {}

    void SetListener(const SDKListener& listener);
    void Exit();
    // `report` holds "eventId", "key" and "value"; "type" is appended.
    void ReportEvent(const engine::Json& report);
    void DoVibrate(int32_t mode);
    void LoadRewardAd(ERewardAdType rewardType);
    // Sends unless the repeat guard is closed; answers whether it sent.
    bool ShowRewardAd(ERewardAdType rewardType);
    // False while a rewarded request went out at most kRewardRepeatSeconds of real time ago.
    bool IsRewardRequestAllowed() const;
    void ShowForceAd(int32_t forceIdx);
    void ShowBannerAd(int32_t bannerIdx, int32_t status);
    void ShowInfoStreamAd(int32_t status);
    void ShowSplashAd();
    void RequestNoParameter(FuncType ft);
    std::string GetConfig(ConfigType type);

    IPlatformImp& platform() const { return *_platform; }
    float ShowRewardAdTime() const { return mShowRewardAdTime; }

private:
    static engine::Json Typed(FuncType ft);
    void Send(const engine::Json& request);

    std::unique_ptr<IPlatformImp> _platform;
    float mShowRewardAdTime = 0.0f;
};
