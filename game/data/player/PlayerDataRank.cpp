// PlayerData: the driving-school ranking (fifteen schools, the player's row ID 1), the rivals' daily
// growth, the speed bonus of the player's stage and the training matches.
// Mended: the rivals grow when today's date is later than the date of the last pause or quit (the day
// numbers alone stopped the growth across a month's end); locking the ranking turns its bonus off and
// keeps the table, and unlocking builds a table only when there is none.
#include <algorithm>

#include "data/config/DriveRankConst.h"
#include "data/config/GameConst.h"
#include "data/config/SystemConst.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"

namespace {

constexpr int32_t kRivalCount = 14;
constexpr int32_t kLeadThatStopsGrowth = 1000;

engine::Random& Rng() {
    return engine::Engine::Instance().random();
}

// The rival's starting score by its position in the set-up, upper bound excluded.
int32_t DrawRivalScore(int32_t i) {
    if (i == 0) return Rng().Range(2000, 2500);
    if (i == 1) return Rng().Range(1500, 2000);
    if (i == 2) return Rng().Range(1000, 1500);
    if (i <= 8) return Rng().Range(500, 1000);
    return Rng().Range(300, 500);
}

// A day's growth of the row at position k of the sorted table, both ends included.
int32_t DrawGrowth(size_t k) {
    if (k == 0) return 900;
    if (k == 1) return 600;
    if (k == 2) return Rng().Range(-300, 301);
    if (k <= 8) return Rng().Range(-100, 401);
    return Rng().Range(100, 301);
}

int32_t DateNumber(const engine::DateTime& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

}  // namespace

void PlayerData::InitDriveRank() {
    if (!mInfo) return;
    if (!mInfo->RankList) mInfo->RankList.emplace();
    mInfo->RankList->clear();
    for (int32_t i = 0; i < kRivalCount; ++i) {
        const int32_t score = DrawRivalScore(i);
        std::vector<std::string>& pool = DriveRankConst::PlayerNames();  // refilled when emptied
        const int32_t at = Rng().Range(0, static_cast<int32_t>(pool.size()));
        std::string name = pool[static_cast<size_t>(at)];
        pool.erase(pool.begin() + at);
        mInfo->RankList->push_back(std::make_shared<RankData>(RankData{std::move(name), i + 2, score}));
    }
    const int32_t playerScore = Rng().Range(600, 700);
    mInfo->RankList->push_back(
        std::make_shared<RankData>(RankData{"rido", RankData::kPlayerId, playerScore}));
    UpdateTask(TaskType::RankScore, playerScore, {});
    SortDriveRank();
}

void PlayerData::OnSystemUnlocked(int32_t id) {
    if (id != SystemConst::DRIVE_RANK) return;
    DirveRankIsUnlock = IsSystemUnlocked(id, false);
    if (!DirveRankIsUnlock) return;
    if (!mInfo->RankList || mInfo->RankList->empty()) InitDriveRank();
}

void PlayerData::RefreshDriveRank() {
    DirveRankIsUnlock = IsSystemUnlocked(SystemConst::DRIVE_RANK, false);
    if (!DirveRankIsUnlock) return;
    SortDriveRank();
    const int32_t today = DateNumber(App::Instance()->NowTime());
    const int32_t lastDay = DateNumber(engine::DateTime::LocalFromUnix(mInfo->OutlineTimeUnix));
    if (today <= lastDay) return;
    GrowRivals();
}

// At most once per start, however many days have passed; not while the leader is far ahead.
void PlayerData::GrowRivals() {
    const RankData* player = PlayerRankData();
    if (!mInfo->RankList || mInfo->RankList->empty() || !player) return;
    if (static_cast<int64_t>(mInfo->RankList->front()->Score) - player->Score >= kLeadThatStopsGrowth) return;
    PlayerProperty::RankRows& rows = *mInfo->RankList;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k]->ID == RankData::kPlayerId) continue;
        const int32_t growth = DrawGrowth(k);
        const float factor = Rng().Range(0.9f, 1.1f);
        rows[k]->Score = saturating::Add(rows[k]->Score,
                                         saturating::Truncate<int32_t>(factor * static_cast<float>(growth)));
    }
    SortDriveRank();
}

// Rows of equal score keep their order.
void PlayerData::SortDriveRank() {
    if (!mInfo || !mInfo->RankList) return;
    PlayerProperty::RankRows& rows = *mInfo->RankList;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    auto player =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->ID == RankData::kPlayerId; });
    mPlayerRank = player == rows.end() ? 0 : static_cast<int32_t>(player - rows.begin()) + 1;
    const std::vector<int32_t>& stages = GameConst::DRIVERANK_STAGE();
    for (size_t j = 0; j < stages.size(); ++j) {
        if (stages[j] >= mPlayerRank) {
            mSpeedStage = static_cast<int32_t>(j);
            break;
        }
    }
}

// A speed table shorter than the stages gives no bonus.
float PlayerData::GetRankAddSpeed() const {
    if (!mInfo) return 0.0f;
    const std::vector<float>& speeds = GameConst::DRIVESCHOOLRANK_ADDSPEED();
    return static_cast<size_t>(mSpeedStage) < speeds.size() ? speeds[static_cast<size_t>(mSpeedStage)] : 0.0f;
}

// Cached for the run once found.
RankData* PlayerData::PlayerRankData() {
    if (mPlayerRankData) return mPlayerRankData.get();
    if (!mInfo || !mInfo->RankList) return nullptr;
    for (const auto& row : *mInfo->RankList) {
        if (row->ID == RankData::kPlayerId) {
            mPlayerRankData = row;
            return row.get();
        }
    }
    return nullptr;
}

PlayerProperty::RankRows* PlayerData::RankDataList() const {
    return mInfo && mInfo->RankList ? &*mInfo->RankList : nullptr;
}

void PlayerData::UpdateMyDriveRankScore(int32_t addScore, bool isWin) {
    RankData* player = PlayerRankData();
    if (!player) return;
    player->Score = saturating::Add(player->Score, addScore);
    if (mInfo->RankInfo) ++(isWin ? mInfo->RankInfo->SuccessCount : mInfo->RankInfo->FailedCount);
    SortDriveRank();
    UpdateTask(TaskType::RankScore, addScore, {});
}

void PlayerData::SetTrainCount(int32_t count) {
    if (!mInfo || !mInfo->RankInfo) return;
    RankProperty& rank = *mInfo->RankInfo;
    rank.TrainCount = std::min(saturating::Add(rank.TrainCount, count), GameConst::DRIVESCHOOLRANK_COUNT());
    SetTrainRecoverTime();
}

// A running countdown goes on; the stamp moves one period later while it lies ahead.
void PlayerData::SetTrainRecoverTime() {
    RankProperty& rank = *mInfo->RankInfo;
    const int64_t now = Now();
    if (rank.TrainCount >= GameConst::DRIVESCHOOLRANK_COUNT()) {
        mCurrentTrainTime = 0.0f;
        rank.TrainCountRecoverTime = now;
        return;
    }
    const float cd = GameConst::DRIVESCHOOLRANK_CD();
    if (mCurrentTrainTime <= 0.0f) mCurrentTrainTime = cd;
    const int64_t period = saturating::Truncate<int64_t>(cd);
    if (rank.TrainCountRecoverTime > 0 && rank.TrainCountRecoverTime > now) {
        rank.TrainCountRecoverTime += period;
    } else {
        rank.TrainCountRecoverTime = now + period;
    }
}
