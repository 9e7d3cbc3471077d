// The desktop substitute for the host, used by every build without a host bridge. It answers at once,
// inside the request call: the listener's registration with "OnInitSuccess", a rewarded or forced
// advertisement with "shown" (1) and then "watched" (2), a banner with "shown", an exit with
// "OnExitSuccess".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "host/bridge/IPlatformImp.h"

class PCImp : public IPlatformImp {
public:
    static constexpr bool SIMULATE_IOS = false;
    static constexpr bool mIsShowAd = false;
    // The application version the substitute reports.
    static constexpr const char* kAppVersion = "1.0.0";

    void request(const std::string& json) override;
    std::string getConfig(int32_t type) override;

    engine::SceneObject* Listener() const { return _listener.Get(); }

private:
    void RegisterListener(const engine::Json& request);
    void OnRewardResult(int32_t status);
    void OnForceResult(int32_t status);
    void CallRewardAd();
    void CallForceAd();
    void Deliver(std::string_view method, const std::string& text);

    engine::Ref<engine::SceneObject> _listener;
};
