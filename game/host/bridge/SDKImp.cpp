// Request texts and the repeat guard of rewarded requests.
#include "host/bridge/SDKImp.h"

#include "engine/core/SceneObject.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Time.h"
#include "host/bridge/AndroidImp.h"
#include "host/bridge/PCImp.h"
#include "host/bridge/SDKListener.h"

namespace {

// Turns typed calls into JSON texts for a single platform: Typed starts an object with its "type",
// the calling method adds its own fields, and Send serialises the result. The default constructor
// chooses the platform once, so a bridge attached later is not picked up by an existing object.
// The time of the last rewarded request is the only state that changes between calls, and it
// restrains rewarded requests alone.
std::unique_ptr<IPlatformImp> MakePlatform() {
    if (engine::HostBridge::IsPresent()) return std::make_unique<AndroidImp>();
    return std::make_unique<PCImp>();
}

// Sends the enumerator's number as it is, so renumbering one of these enumerations changes what
// the host receives.
int32_t Wire(auto value) {
    return static_cast<int32_t>(value);
}

float RealtimeSinceStartup() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

}  // namespace

SDKImp::SDKImp() : _platform(MakePlatform()) {}

engine::Json SDKImp::Typed(FuncType ft) {
    engine::Json request = engine::Json::object();
    request["type"] = Wire(ft);
    return request;
}

void SDKImp::Send(const engine::Json& request) {
    _platform->request(engine::DumpJson(request));
}

void SDKImp::SetListener(const SDKListener& listener) {
    engine::Json request = Typed(FuncType::Listener);
    // A listener without a scene object is still sent, under the name "", which gives the host no
    // object to address.
    request["listenerGOName"] = listener.sceneObject() ? listener.sceneObject()->name() : std::string();
    Send(request);
}

void SDKImp::Exit() {
    Send(Typed(FuncType::Exit));
}

void SDKImp::ReportEvent(const engine::Json& report) {
    // Works on a copy, so the caller's report is left alone; a "type" already in it would be
    // overwritten.
    engine::Json request = report;
    request["type"] = Wire(FuncType::Report);
    Send(request);
}

void SDKImp::DoVibrate(int32_t mode) {
    engine::Json request = Typed(FuncType::Vibrate);
    request["mode"] = mode;
    Send(request);
}

void SDKImp::LoadRewardAd(ERewardAdType rewardType) {
    engine::Json request = Typed(FuncType::LoadRewardAd);
    request["rewardType"] = Wire(rewardType);
    Send(request);
}

bool SDKImp::IsRewardRequestAllowed() const {
    // A time of 0 means that none has been sent yet, so the first request passes. After one sent
    // at 10.0, a request at 11.0 is refused (the difference of 1.0 still counts) and one at 11.5
    // is allowed.
    return !(mShowRewardAdTime > 0.0f && RealtimeSinceStartup() - mShowRewardAdTime <= kRewardRepeatSeconds);
}

bool SDKImp::ShowRewardAd(ERewardAdType rewardType) {
    if (!IsRewardRequestAllowed()) return false;
    // Stamped before sending, because the desktop substitute answers inside Send: a callback that
    // asks for another advertisement from there already finds the guard closed.
    mShowRewardAdTime = RealtimeSinceStartup();
    engine::Json request = Typed(FuncType::RewardAd);
    request["rewardType"] = Wire(rewardType);
    Send(request);
    return true;
}

void SDKImp::ShowForceAd(int32_t forceIdx) {
    engine::Json request = Typed(FuncType::ForceAd);
    request["idx"] = forceIdx;
    Send(request);
}

void SDKImp::ShowBannerAd(int32_t bannerIdx, int32_t status) {
    engine::Json request = Typed(FuncType::BannerAd);
    request["idx"] = bannerIdx;
    request["status"] = status;
    Send(request);
}

void SDKImp::ShowInfoStreamAd(int32_t status) {
    engine::Json request = Typed(FuncType::InfoStreamAd);
    request["status"] = status;
    Send(request);
}

void SDKImp::ShowSplashAd() {
    Send(Typed(FuncType::SplashAd));
}

void SDKImp::RequestNoParameter(FuncType ft) {
    Send(Typed(ft));
}

std::string SDKImp::GetConfig(ConfigType type) {
    return _platform->getConfig(Wire(type));
}
