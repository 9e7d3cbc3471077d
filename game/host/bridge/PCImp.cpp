// The desktop substitute's answers.
#include "host/bridge/PCImp.h"

#include "engine/host/HostMessages.h"
#include "engine/log/Log.h"
#include "framework/log/LogUtil.h"
#include "host/bridge/ConfigType.h"
#include "host/bridge/FuncType.h"
#include "host/bridge/HostAnswer.h"

namespace {

// Plays the host's part inside the process: request reads the JSON the game has just built,
// chooses by its "type", and sends each answer through Deliver straight to the registered
// listener. A Listener request has to succeed first, since until then answers are dropped with a
// warning. The answers arrive before request returns, so a caller must have its callbacks and
// other state in place before it sends.
std::string StatusAnswer(int32_t status) {
    engine::Json answer = engine::Json::object();
    answer["status"] = status;
    answer["err"] = "";
    return engine::DumpJson(answer);
}

}  // namespace

void PCImp::request(const std::string& json) {
    std::optional<engine::Json> parsed = HostAnswer::Parse(json, "desktop host request");
    if (!parsed) return;
    std::optional<int32_t> type = HostAnswer::ReadInt32(*parsed, "type");
    if (!type) {
        engine::Log::Warning("[host] desktop host request without an integer \"type\" ignored");
        return;
    }
    switch (static_cast<FuncType>(*type)) {
        case FuncType::Listener:
            RegisterListener(*parsed);
            break;
        case FuncType::Exit:
            Deliver("OnExitSuccess", "{}");
            break;
        case FuncType::RewardAd:
            CallRewardAd();
            break;
        case FuncType::ForceAd:
            CallForceAd();
            break;
        case FuncType::BannerAd:
            Deliver("OnBannerAd", StatusAnswer(1));
            break;
        // Kinds such as Report and Vibrate, and numbers outside the enumeration, are accepted
        // without an answer.
        default:
            break;
    }
}

std::string PCImp::getConfig(int32_t type) {
    return static_cast<ConfigType>(type) == ConfigType::AppVersion ? std::string(kAppVersion) : std::string();
}

// A listener already known keeps its place; one that has been destroyed since is looked up afresh.
void PCImp::RegisterListener(const engine::Json& request) {
    if (_listener) return;
    auto name = request.find("listenerGOName");
    engine::SceneObject* found = nullptr;
    // The type is tested first because get_ref throws on a value that is not a text; a missing or
    // mistyped name then ends like an object that is not found.
    if (name != request.end() && name->is_string()) {
        found = engine::HostMessages::FindActiveObject(name->get_ref<const std::string&>());
    }
    if (!found) {
        LogUtil::LogError("pc sdk listener is null");
        return;
    }
    // Must be set before the delivery, which reads _listener and would otherwise drop this answer.
    // The empty text is enough, as SDKListener does not read the text of this message.
    _listener = found;
    Deliver("OnInitSuccess", "");
}

void PCImp::OnRewardResult(int32_t status) {
    Deliver("OnRewardAd", StatusAnswer(status));
}

void PCImp::OnForceResult(int32_t status) {
    Deliver("OnForceAd", StatusAnswer(status));
}

void PCImp::CallRewardAd() {
    // The order matters to SDKCallBackHandler: 1 runs the shown callback and 2 then runs the
    // reward.
    OnRewardResult(1);
    OnRewardResult(2);
}

void PCImp::CallForceAd() {
    OnForceResult(1);
    OnForceResult(2);
}

void PCImp::Deliver(std::string_view method, const std::string& text) {
    engine::SceneObject* listener = _listener.Get();
    // An object whose destruction has been requested can still be reached through the reference,
    // so it is tested separately and gets no more messages.
    if (!listener || listener->IsDestroyRequested()) {
        engine::Log::Warning("[host] desktop host answer " + std::string(method) + " dropped: no listener");
        return;
    }
    engine::HostMessages::DeliverNow(*listener, method, text);
}
