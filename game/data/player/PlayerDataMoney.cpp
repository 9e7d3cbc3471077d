// PlayerData: coins (always whole, doubled while the double profit runs), popularity, the other props
// and the reception income with its limit. Nothing here refuses a change: spenders test the balance.
#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"

namespace {

constexpr int32_t kCoinProp = 1;
constexpr int32_t kPopularityProp = 2;
constexpr int32_t kLimitIncome = 1;  // the income kind that raises the limit; any other raises the rate

}  // namespace

void PlayerData::ChangedCoin(const engine::Decimal& offset, bool isReceiveExtraProfit, bool bNeedBroadcast) {
    if (!mInfo || offset.IsZero()) return;
    engine::Decimal change = offset;
    if (isReceiveExtraProfit && mRuntimeInfo && mRuntimeInfo->DoubleProfitRemainTime > 0 &&
        change.Sign() > 0) {
        change = change * engine::Decimal(mRuntimeInfo->ProfitTimes_x100) / engine::Decimal(100);
    }
    mInfo->Coin = (mInfo->Coin + change).Ceiling();
    if (change.IsNegative()) {
        UpdateTask(TaskType::CostCoin, change.Abs(), {});
    } else {
        UpdateTask(TaskType::AddCoin, change, {});
    }
    if (bNeedBroadcast) Broadcast(PEvent::CoinChanged);
}

// bNeedBoundsView is accepted and not used.
void PlayerData::ChangedPopularity(int32_t offset, bool bNeedBroadcast, bool /*bNeedBoundsView*/) {
    if (!mInfo || offset == 0) return;
    mInfo->Popularity = saturating::Add(mInfo->Popularity, offset);
    UpdateTask(TaskType::AddPopularity, engine::Decimal(offset), {});
    if (bNeedBroadcast) Broadcast(PEvent::PopularityChanged);
}

// PropChanged goes out when asked, also when nothing changed (a loss of a prop the player lacks).
void PlayerData::ChangedProp(int32_t id, int64_t countOffset, bool isNeedBrocast) {
    if (id == kPopularityProp)
        return ChangedPopularity(saturating::ToInt32(countOffset), isNeedBrocast, false);
    if (id == kCoinProp) return ChangedCoin(engine::Decimal(countOffset), false, isNeedBrocast);
    if (!mInfo) return;
    if (!mInfo->PropMap) mInfo->PropMap.emplace();
    const std::string key = std::to_string(id);
    if (auto* prop = mInfo->PropMap->Get(key)) {
        (*prop)->Count = saturating::Add((*prop)->Count, countOffset);
    } else if (countOffset > 0) {
        mInfo->PropMap->try_emplace(key, std::make_shared<PropProperty>(PropProperty{id, countOffset}));
    }
    if (isNeedBrocast) Broadcast(PEvent::PropChanged, {id, countOffset});
}

int64_t PlayerData::GetPropCount(int32_t id) const {
    if (!mInfo) return 0;
    if (id == kPopularityProp) return mInfo->Popularity;
    if (id == kCoinProp) return mInfo->Coin.ToInt64();
    const PropProperty* prop = GetProp(id);
    return prop ? prop->Count : 0;
}

PropProperty* PlayerData::GetProp(int32_t id) const {
    if (!mInfo || !mInfo->PropMap) return nullptr;
    auto* prop = mInfo->PropMap->Get(std::to_string(id));
    return prop ? prop->get() : nullptr;
}

// Coins and popularity have no record, so they are never "enough" here.
bool PlayerData::IsPropEnough(int32_t id, int64_t value) const {
    const PropProperty* prop = GetProp(id);
    return prop && prop->Count >= value;
}

// The collected income is not multiplied again by the double profit.
void PlayerData::GetSustainableIncome(int32_t multiple, bool isNeedBrocast) {
    if (!mInfo) return;
    ChangedCoin(engine::Decimal(mInfo->SustainableIncome) * engine::Decimal(multiple), false, true);
    mInfo->SustainableIncome = 0;
    if (isNeedBrocast) Broadcast(PEvent::SustainableIncomeValueChanged);
}

// The waiting income is not touched: a lowered limit applies at the next income step.
void PlayerData::RefreshIncomeLimit(int32_t type, int32_t lastCount, int32_t addCount) {
    if (!mInfo) return;
    int64_t& target = type == kLimitIncome ? mInfo->SustainableIncomeLimit : mInfo->MinIncome;
    target = saturating::Add(saturating::Add(target, -static_cast<int64_t>(lastCount)),
                             static_cast<int64_t>(addCount));
}

void PlayerData::InitIncome(const std::string& ornamentType, int32_t level) {
    const OrnamentCfg* row = ConfigManager::Instance().GetOrnamentCfg(ornamentType, level);
    if (!row || row->Reward.size() < 2) return;
    RefreshIncomeLimit(row->Reward[0], 0, row->Reward[1]);
}
