// PlayerData: the offline catch-up, the per-frame tick, the leaflets and the repairman's charges.
// Mended: a clock that went back counts as no time away; leaflets and repair charges share one exact
// recovery schedule (below); without a repairman row nothing recovers.
#include <algorithm>
#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"
#include "data/player/StaffType.h"
#include "engine/runtime/Time.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {

constexpr float kIncomeStep = 60.0f;
constexpr int32_t kRepairManType = static_cast<int32_t>(StaffType::RepairMan);
// Float noise of a countdown run down frame by frame must not push a stamp a whole second later.
constexpr double kStampTolerance = 1e-3;

// Leaflets and repair charges recover one unit per period and save the moment they are full again.
// That moment and the count always describe the same schedule: units missing = ceil(remaining /
// period), the next one due in what is left of the last period. A restart therefore finds what the run
// had (within the same second exactly), a stamp never counts the running countdown twice nor misses
// it, and a span that is an exact multiple of the period neither stalls recovery nor gives a free unit.
struct Recovery {
    int32_t count = 0;
    float countdown = -1.0f;  // -1: full, nothing recovers
    bool full = true;
};

// The start-up catch-up from the saved count and `remaining` seconds until full. A count the schedule
// does not explain (a clock set back, a refill) is kept: the catch-up never takes units away.
Recovery CatchUpRecovery(int32_t count, int32_t max, int64_t remaining, double period) {
    if (count >= max) return {count, -1.0f, true};
    if (remaining <= 0 || period <= 0.0) return {max, -1.0f, true};
    const double span = static_cast<double>(remaining);
    const int64_t missing = saturating::Truncate<int64_t>(std::ceil(span / period));
    const int64_t scheduled = static_cast<int64_t>(max) - missing;
    const int32_t caughtUp = std::max(count, saturating::ToInt32(scheduled));
    const auto countdown = static_cast<float>(span - period * static_cast<double>(missing - 1));
    return {caughtUp, countdown, false};
}

// The Unix time at which `missing` units are back: the unit under way first (the running countdown,
// or a full period when none runs), then a period for each further one. 0 when nothing is missing.
int64_t FullAgainAt(int64_t now, int64_t missing, float runningCountdown, double period) {
    if (missing <= 0) return 0;
    const double first = runningCountdown > 0.0f ? static_cast<double>(runningCountdown) : period;
    const double span = first + period * static_cast<double>(missing - 1);
    return saturating::Add(now, saturating::Truncate<int64_t>(std::ceil(span - kStampTolerance)));
}

}  // namespace

void PlayerData::CheckOutlineReward() {
    if (!mInfo) return;
    const int64_t now = Now();
    const int64_t span = mInfo->OutlineTimeUnix > 0 ? std::max<int64_t>(now - mInfo->OutlineTimeUnix, 0) : 0;
    AddOfflineIncome(span);

    const float maxBoost = GameConst::MAX_BOOST_TIME();
    mInfo->BoostTime += static_cast<float>(span) / 30.0f * (maxBoost / 30.0f);
    if (mInfo->BoostTime > maxBoost) mInfo->BoostTime = maxBoost;

    RankProperty* rank = mInfo->RankInfo.get();
    const int32_t maxTrain = GameConst::DRIVESCHOOLRANK_COUNT();
    const float cd = GameConst::DRIVESCHOOLRANK_CD();
    if (!rank || cd <= 0.0f) return;
    rank->TrainCount =
        saturating::Add(rank->TrainCount, saturating::Truncate<int32_t>(static_cast<float>(span) / cd));
    rank->TrainCount = std::clamp(rank->TrainCount, 0, std::max(maxTrain, 0));
    if (rank->TrainCount >= maxTrain) {
        mCurrentTrainTime = 0.0f;
    } else if (rank->TrainCountRecoverTime < now) {
        mCurrentTrainTime = cd;
    } else {
        // Mended: a deadline a whole number of periods ahead (a restart in the second a match was spent)
        // gave a countdown of 0, and the match came back in the first frame.
        const float phase = std::fmod(static_cast<float>(rank->TrainCountRecoverTime - now), cd);
        mCurrentTrainTime = phase > 0.0f ? phase : cd;
    }
}

// Whole minutes away times the per-minute income, up to the limit; nothing waits before the first
// pause or quit.
void PlayerData::AddOfflineIncome(int64_t span) {
    if (mInfo->OutlineTimeUnix == 0) {
        mInfo->SustainableIncome = 0;
        return;
    }
    const int64_t gain = saturating::Multiply(span / 60, mInfo->MinIncome);
    mInfo->SustainableIncome = saturating::Add(mInfo->SustainableIncome, gain);
    if (mInfo->SustainableIncome >= mInfo->SustainableIncomeLimit) {
        mInfo->SustainableIncome = mInfo->SustainableIncomeLimit;
    }
}

void PlayerData::OutLineIncome() {
    if (!mInfo) return;
    const int64_t span =
        mInfo->OutlineTimeUnix > 0 ? std::max<int64_t>(Now() - mInfo->OutlineTimeUnix, 0) : 0;
    AddOfflineIncome(span);
}

void PlayerData::OnUpdate() {
    if (mRuntimeInfo) mRuntimeInfo->Update();
    UpdateDeliveryOrnaments();
    UpdateLeafletsCount();
    UpdateRepairTime();
    UpdateAutoSave();
    UpdateSustainableIncome();
    UpdateTrainCount();
}

void PlayerData::UpdateLeafletsCount() {
    if (!mInfo) return;
    const int32_t max = GameConst::MAX_LEAFLET_CNT();
    if (mInfo->OwnLeaflets < max && tempRecoverTime > 0.0f) {
        tempRecoverTime -= engine::Time::deltaTime();
        if (tempRecoverTime <= 0.0f) {
            ++mInfo->OwnLeaflets;
            tempRecoverTime =
                mInfo->OwnLeaflets < max ? static_cast<float>(GameConst::LEAFLET_RECOVER_TIME()) : -1.0f;
            Broadcast(PEvent::NewLeaflets);
        }
    }
    if (mInfo->OwnLeaflets >= max && tempRecoverTime > 0.0f) tempRecoverTime = -1.0f;
}

void PlayerData::UpdateRepairTime() {
    if (!mRepairManPro || !mRepairManCfg) return;
    StaffProperty& repairman = *mRepairManPro;
    const int32_t max = mRepairManCfg->RepairCount;
    if (repairman.RepairCount < max && tempRepairTime > 0.0f) {
        tempRepairTime -= engine::Time::deltaTime();
        if (tempRepairTime <= 0.0f) {
            ++repairman.RepairCount;
            tempRepairTime = repairman.RepairCount < max ? mRepairManCfg->RecoverRepairTime : -1.0f;
            Broadcast(PEvent::RepairCountUpdate);
        }
    }
    if (repairman.RepairCount >= max && tempRepairTime > 0.0f) tempRepairTime = -1.0f;
}

// The excess over the period carries over to the next one.
void PlayerData::UpdateAutoSave() {
    mAutoSaveTimer += engine::Time::deltaTime();
    if (mAutoSaveTimer < AUTO_SAVE_TIME) return;
    mAutoSaveTimer -= AUTO_SAVE_TIME;
    SaveInfo();
}

void PlayerData::UpdateSustainableIncome() {
    mIncomeTime -= engine::Time::deltaTime();
    if (mIncomeTime > 0.0f || !mInfo) return;
    mIncomeTime = kIncomeStep;
    if (mInfo->SustainableIncome == mInfo->SustainableIncomeLimit) return;
    mInfo->SustainableIncome =
        std::min(saturating::Add(mInfo->SustainableIncome, mInfo->MinIncome), mInfo->SustainableIncomeLimit);
    Broadcast(PEvent::SustainableIncomeValueChanged);
}

void PlayerData::UpdateTrainCount() {
    if (!mInfo || !mInfo->RankInfo) return;
    RankProperty& rank = *mInfo->RankInfo;
    const int32_t max = GameConst::DRIVESCHOOLRANK_COUNT();
    if (rank.TrainCount >= max) return;
    mCurrentTrainTime -= engine::Time::deltaTime();
    if (mCurrentTrainTime >= 0.0f) return;
    rank.TrainCount = std::min(rank.TrainCount + 1, max);
    Broadcast(PEvent::TrainCountUpdate);
    mCurrentTrainTime = rank.TrainCount >= max ? 0.0f : GameConst::DRIVESCHOOLRANK_CD();
}

void PlayerData::InitLeafletsCount() {
    const int32_t max = GameConst::MAX_LEAFLET_CNT();
    const int64_t period = GameConst::LEAFLET_RECOVER_TIME();
    const Recovery r = CatchUpRecovery(mInfo->OwnLeaflets, max, saturating::Add(mInfo->LeafletsTime, -Now()),
                                       static_cast<double>(period));
    mInfo->OwnLeaflets = r.count;
    tempRecoverTime = r.countdown;
    if (r.full) mInfo->LeafletsTime = 0;
}

// Taken before the leaflet screen spends one: the moment the leaflets are full again after that spending.
void PlayerData::SetLeafletsTime() {
    if (!mInfo) return;
    const int32_t max = GameConst::MAX_LEAFLET_CNT();
    if (mInfo->OwnLeaflets > max) return;
    const float running = mInfo->OwnLeaflets < max ? tempRecoverTime : -1.0f;
    const int64_t missingAfterSpend = static_cast<int64_t>(max) - mInfo->OwnLeaflets + 1;
    mInfo->LeafletsTime = FullAgainAt(Now(), missingAfterSpend, running,
                                      static_cast<double>(GameConst::LEAFLET_RECOVER_TIME()));
}

void PlayerData::SetLeafletsCount(int32_t count) {
    if (!mInfo) return;
    mInfo->OwnLeaflets = saturating::Add(mInfo->OwnLeaflets, count);
    if (count < 0)
        SDKProcessor::Instance().ReportEvent(QirnEvents::click::leaflets::clickleaflets, false, "");
    if (mInfo->OwnLeaflets < GameConst::MAX_LEAFLET_CNT() && tempRecoverTime < 0.0f) {
        tempRecoverTime = static_cast<float>(GameConst::LEAFLET_RECOVER_TIME());
    }
}

void PlayerData::InitReqairCount() {
    mRepairManPro = nullptr;
    if (mInfo->StaffMap) {
        if (auto* found = mInfo->StaffMap->Get(std::to_string(kRepairManType))) mRepairManPro = *found;
    }
    UpdateRepairCfg(kRepairManType);
    if (!mRepairManPro || !mRepairManCfg) return;
    StaffProperty& repairman = *mRepairManPro;
    if (repairman.RepairCount >= mRepairManCfg->RepairCount) return;
    const Recovery r = CatchUpRecovery(repairman.RepairCount, mRepairManCfg->RepairCount,
                                       saturating::Add(repairman.RepairManRecoverTime, -Now()),
                                       mRepairManCfg->RecoverRepairTime);
    repairman.RepairCount = r.count;
    tempRepairTime = r.countdown;
    if (r.full) repairman.RepairManRecoverTime = 0;
}

// Stamped after the change, with the count after it; a countdown already under way is the first of
// the missing charges.
void PlayerData::SetRepairCount(int32_t count) {
    if (!mRepairManPro) return;
    StaffProperty& repairman = *mRepairManPro;
    const bool wasRecovering =
        mRepairManCfg && repairman.RepairCount < mRepairManCfg->RepairCount && tempRepairTime > 0.0f;
    repairman.RepairCount = saturating::Add(repairman.RepairCount, count);
    if (!mRepairManCfg) return;
    const int32_t max = mRepairManCfg->RepairCount;
    const float period = mRepairManCfg->RecoverRepairTime;
    const int64_t missing = static_cast<int64_t>(max) - repairman.RepairCount;
    repairman.RepairManRecoverTime =
        FullAgainAt(Now(), missing, wasRecovering ? tempRepairTime : -1.0f, period);
    // The stamp counted a full period for the first charge: the countdown must say the same.
    if (missing > 0 && !wasRecovering) tempRepairTime = period;
}

int32_t PlayerData::GetRepairCount() const {
    return mRepairManPro ? mRepairManPro->RepairCount : 0;
}

// A level-up of the repairman changes his maximum and recovery time from the next frame on.
void PlayerData::UpdateRepairCfg(int32_t type) {
    if (type != kRepairManType) return;
    mRepairManCfg = mRepairManPro
                        ? ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, mRepairManPro->Level)
                        : nullptr;
}
