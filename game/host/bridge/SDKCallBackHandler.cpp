// Registration with the host and the settling of advertisement answers.
#include "host/bridge/SDKCallBackHandler.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "host/bridge/SDKManager.h"
#include "screens/main/UIToast.h"

// Connects the host's answers to the callbacks SDKManager keeps. Waking registers this listener,
// and each later advertisement answer is settled by its status through the manager. The desktop
// substitute answers the registration at once, so OnInitSuccess can run before OnAwake has
// returned.
void SDKCallBackHandler::OnAwake() {
    SDKListener::OnAwake();
    SDKManager::Instance().Imp().SetListener(*this);
}

void SDKCallBackHandler::OnInitSuccess() {
    mIsInited = true;
}

void SDKCallBackHandler::OnRewardAd(const ADResult& result) {
    SDKManager& sdk = SDKManager::Instance();
    switch (result.status) {
        case 1:
            // The argument is the clear-only switch: false runs the pending callback, true
            // discards it.
            sdk.OnRewardAdShown(false);
            break;
        case 2:
            sdk.OnRewardCompleted(false);
            onTaskHandler.InvokeIfAlive();
            break;
        case 4:
            break;
        case 5:
            UIToast::ShowToast(kNoNetworkToast);
            break;
        default:
            if (result.status != 3) {
                engine::Log::Warning("[host] OnRewardAd with unknown status " +
                                     std::to_string(result.status) + ": the pending callbacks are dropped");
            }
            sdk.OnRewardAdShown(true);
            sdk.OnRewardCompleted(true);
            break;
    }
}

void SDKCallBackHandler::OnForceAd(const ADResult& result) {
    // The "shown" answer (1) is passed over, so ForceAdTime marks when the advertisement was
    // watched, not when it appeared.
    if (result.status != 2) return;
    SDKManager& sdk = SDKManager::Instance();
    // Stamped before the completion call, so code run from there already reads the new time.
    sdk.ForceAdTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    sdk.OnForceCompleted();
}

void SDKCallBackHandler::OnExtendFunc(const engine::Json& value) {
    onExtendHandler.InvokeIfAlive(value);
}
