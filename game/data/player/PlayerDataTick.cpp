// PlayerData: the offline catch-up, the per-frame tick, the leaflets and the repairman's charges.
// Mended: a clock that went back counts as no time away; a leaflet stamp taken with no leaflet
// recovering counts the full period that the spending starts (it fell one second in the past, so the
// spent leaflet came back at the next start); a start-up countdown that lands on exactly 0 delivers
// its unit at once instead of stopping recovery for the run; without a repairman row nothing recovers.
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
        mCurrentTrainTime = std::fmod(static_cast<float>(rank->TrainCountRecoverTime - now), cd);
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
    const int64_t now = Now();
    auto setFull = [&] {
        mInfo->LeafletsTime = 0;
        tempRecoverTime = -1.0f;
    };
    if (mInfo->OwnLeaflets >= max) return setFull();
    if (now > mInfo->LeafletsTime || period <= 0) {
        mInfo->OwnLeaflets = max;
        return setFull();
    }
    const int64_t remaining = mInfo->LeafletsTime - now;
    const int64_t gain = max - mInfo->OwnLeaflets - remaining / period - 1;
    if (gain >= 1) mInfo->OwnLeaflets += static_cast<int32_t>(gain);
    const int64_t partial = remaining % period;
    if (partial == 0 && mInfo->OwnLeaflets < max) ++mInfo->OwnLeaflets;  // the unit due now
    if (mInfo->OwnLeaflets >= max) {
        mInfo->OwnLeaflets = max;
        return setFull();
    }
    tempRecoverTime = static_cast<float>(partial == 0 ? period : partial);
}

// Taken before the leaflet screen spends one: the moment the leaflets are full again after that spending.
void PlayerData::SetLeafletsTime() {
    if (!mInfo) return;
    const int32_t max = GameConst::MAX_LEAFLET_CNT();
    if (mInfo->OwnLeaflets > max) return;
    const int64_t period = GameConst::LEAFLET_RECOVER_TIME();
    const int64_t running = tempRecoverTime < 0.0f ? period : saturating::Truncate<int64_t>(tempRecoverTime);
    mInfo->LeafletsTime = Now() + running + period * (max - mInfo->OwnLeaflets);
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
    const int32_t max = mRepairManCfg->RepairCount;
    const float period = mRepairManCfg->RecoverRepairTime;
    if (repairman.RepairCount >= max) return;
    const int64_t now = Now();
    auto setFull = [&] {
        repairman.RepairCount = max;
        repairman.RepairManRecoverTime = 0;
        tempRepairTime = -1.0f;
    };
    if (repairman.RepairManRecoverTime < now || period <= 0.0f) return setFull();
    const auto remaining = static_cast<float>(repairman.RepairManRecoverTime - now);
    repairman.RepairCount = max - 1 - saturating::Truncate<int32_t>(remaining / period);
    const float partial = std::fmod(remaining, period);
    if (partial == 0.0f) ++repairman.RepairCount;  // the charge due now
    if (repairman.RepairCount >= max) return setFull();
    tempRepairTime = partial == 0.0f ? period : partial;
}

// Stamped after the change, with the count after it.
void PlayerData::SetRepairCount(int32_t count) {
    if (!mRepairManPro) return;
    StaffProperty& repairman = *mRepairManPro;
    repairman.RepairCount = saturating::Add(repairman.RepairCount, count);
    if (!mRepairManCfg) return;
    const int32_t max = mRepairManCfg->RepairCount;
    const float period = mRepairManCfg->RecoverRepairTime;
    if (repairman.RepairCount < max) {
        repairman.RepairManRecoverTime =
            Now() + saturating::Truncate<int64_t>(tempRepairTime) +
            saturating::Truncate<int64_t>(period) * (max - repairman.RepairCount);
    } else {
        repairman.RepairManRecoverTime = 0;
    }
    if (repairman.RepairCount < max && tempRepairTime < 0.0f) tempRepairTime = period;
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
