// The listener's entry points.
#include "host/bridge/SDKListener.h"

#include "host/bridge/HostAnswer.h"

// Receives the host's messages by name and turns their texts into typed calls. ReceiveMessage
// picks the text overload, which reads the JSON and calls the virtual overload of the same name;
// the argument's type alone separates the two. Initialisation and exit ignore their text, so an
// empty one is fine there.
void SDKListener::OnInitSuccess(const std::string&) {
    OnInitSuccess();
}

void SDKListener::OnExitSuccess(const std::string&) {
    OnExitSuccess();
}

void SDKListener::OnRewardAd(const std::string& json) {
    // An empty result has already been logged by HostAnswer, so the virtual operation is simply
    // not called.
    if (auto result = HostAnswer::ReadADResult(json, "OnRewardAd")) OnRewardAd(*result);
}

void SDKListener::OnForceAd(const std::string& json) {
    if (auto result = HostAnswer::ReadADResult(json, "OnForceAd")) OnForceAd(*result);
}

void SDKListener::OnBannerAd(const std::string& json) {
    if (auto result = HostAnswer::ReadADResult(json, "OnBannerAd")) OnBannerAd(*result);
}

void SDKListener::OnExtendFunc(const std::string& json) {
    if (auto value = HostAnswer::Parse(json, "OnExtendFunc")) OnExtendFunc(*value);
}

bool SDKListener::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == "OnInitSuccess") {
        OnInitSuccess(text);
    } else if (method == "OnExitSuccess") {
        OnExitSuccess(text);
    } else if (method == "OnRewardAd") {
        OnRewardAd(text);
    } else if (method == "OnForceAd") {
        OnForceAd(text);
    } else if (method == "OnBannerAd") {
        OnBannerAd(text);
    } else if (method == "OnExtendFunc") {
        OnExtendFunc(text);
    } else {
        // Other names are left to the base class, whose answer is returned. The names above count
        // as received even when their text was refused.
        return PBehaviour::ReceiveMessage(method, text);
    }
    return true;
}
