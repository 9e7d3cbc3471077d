// The component that receives the host's answers. The host names its scene object once; its messages
// "OnInitSuccess", "OnExitSuccess", "OnRewardAd", "OnForceAd", "OnBannerAd" and "OnExtendFunc" each
// carry one JSON text, which the entry points read and hand to the virtual operations. A malformed
// answer is logged and goes no further.
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/Json.h"
#include "framework/core/PBehaviour.h"
#include "host/bridge/ADResult.h"

class SDKListener : public PBehaviour {
public:
    // Entry points, by message name.
    void OnInitSuccess(const std::string& json);
    void OnExitSuccess(const std::string& json);
    void OnRewardAd(const std::string& json);
    void OnForceAd(const std::string& json);
    void OnBannerAd(const std::string& json);
    void OnExtendFunc(const std::string& json);

    virtual void OnInitSuccess() = 0;
    virtual void OnExitSuccess() = 0;
    virtual void OnRewardAd(const ADResult& result) = 0;
    virtual void OnForceAd(const ADResult& result) = 0;
    virtual void OnBannerAd(const ADResult& result) = 0;
    virtual void OnExtendFunc(const engine::Json& value) = 0;

    bool ReceiveMessage(std::string_view method, const std::string& text) override;
};
