// Reports, rewarded and forced advertisements through the bridge.
#include "host/bridge/SDKManager.h"

#include <any>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Decimal.h"
#include "engine/text/Format.h"

namespace {

// The format argument of one boxed value; a type without a text form formats as "".
engine::FormatArg ToFormatArg(const std::any& value) {
    // The pointer form of any_cast yields null on a mismatch instead of throwing. It matches the
    // exact type without conversion, so an int16_t passes every test and formats as "".
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return *v;
    if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<uint32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<uint64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<engine::Decimal>(&value)) return *v;
    return std::string_view();
}

}  // namespace

void SDKManager::ReportEvent(const std::string& eventId, const std::string& key, const std::string& value,
                             bool, const ObjectArray& param_arr) {
    engine::Json report = engine::Json::object();
    report["eventId"] = eventId;
    report["key"] = key;
    // Without arguments the text bypasses the formatter, so characters that have a meaning in a
    // format stay as written.
    if (param_arr.empty()) {
        report["value"] = value;
    } else {
        std::vector<engine::FormatArg> args;
        args.reserve(param_arr.size());
        // One argument is added per parameter, even for an unsupported type, so the positions in
        // the format keep matching.
        for (const std::any& p : param_arr) args.push_back(ToFormatArg(p));
        std::string filled;
        engine::FormatTo(filled, value, std::span<const engine::FormatArg>(args));
        report["value"] = filled;
    }
    mImp->ReportEvent(report);
}

void SDKManager::ShowRewardAd(const engine::Action& onReward, const engine::Action& onShown,
                              ERewardAdType rewardType) {
    // Asked before anything is stored: a refused repeat must not replace the callbacks of the
    // advertisement still under way.
    if (!mImp->IsRewardRequestAllowed()) {
        engine::Log::Info(
            "[host] rewarded request within a second of the last one dropped; the pending reward stays");
        return;
    }
    // Both must be stored before the request goes out, since the desktop substitute answers inside
    // the call and would find nothing to run. Callbacks still pending from an earlier request are
    // replaced without being run.
    onRewardCompleted = onReward;
    onRewardAdShown = onShown;
    // The result needs no check: the guard was open above, and passing time cannot close it.
    mImp->ShowRewardAd(rewardType);
}

void SDKManager::ShowForceAd(int32_t forceIdx, const engine::Action& onForce) {
    mImp->ShowForceAd(forceIdx);
    // Runs as soon as the request has been handed over, without waiting for the host's status.
    onForce.InvokeIfAlive();
}

void SDKManager::ShowBannerAd(int32_t bannerIdx, int32_t status) {
    if (!IsStopBannerAd) mImp->ShowBannerAd(bannerIdx, status);
}

void SDKManager::Settle(engine::Action& pending, bool bJustClear) {
    // The callback is taken out and the slot emptied before it runs. If it starts another
    // advertisement, the newly stored callback survives, and a repeated answer finds the slot
    // empty instead of granting the reward twice.
    engine::Action taken = pending;
    pending = nullptr;
    if (!bJustClear) taken.InvokeIfAlive();
}
