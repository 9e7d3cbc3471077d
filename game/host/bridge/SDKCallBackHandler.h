// The game's host listener: it registers with the host when it is created, records the host's
// go-ahead and settles the pending rewarded callbacks by the answer's status:
//   1 shown: runs the shown callback; 2 watched: runs the rewarded callback, then the task hook (on
//   every 2, also with nothing pending); 4: keeps both; 5 no network: a toast, keeps both; 3 and any
//   other value: drops both unrun (a value the protocol does not know is also logged).
#pragma once

#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/serial/Json.h"
#include "host/bridge/ErrorMsg.h"
#include "host/bridge/SDKListener.h"

class SDKCallBackHandler : public SDKListener {
public:
    static constexpr const char* kNoNetworkToast = "当前无网络连接,无法观看激励视频";

    using SDKListener::OnBannerAd;
    using SDKListener::OnExitSuccess;
    using SDKListener::OnExtendFunc;
    using SDKListener::OnForceAd;
    using SDKListener::OnInitSuccess;
    using SDKListener::OnRewardAd;

    // True from the host's "OnInitSuccess" on; never goes back.
    bool IsInited() const { return mIsInited; }

    engine::Delegate<void(const engine::Json&)> onExtendHandler;
    engine::Action onInitSuccessHandler;
    engine::Delegate<void(const ErrorMsg&)> onInitFailedHandler;
    // One watched rewarded advertisement, counted for the tasks.
    engine::Action onTaskHandler;

    void OnInitSuccess() override;
    void OnExitSuccess() override {}
    void OnRewardAd(const ADResult& result) override;
    void OnForceAd(const ADResult& result) override;
    void OnBannerAd(const ADResult&) override {}
    void OnExtendFunc(const engine::Json& value) override;

    void Log(std::string_view) {}

protected:
    void OnAwake() override;

private:
    bool mIsInited = false;
};
