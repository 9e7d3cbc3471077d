// The runtime record's per-frame update and its refreshes.
#include "data/player/RuntimeProperty.h"

#include <algorithm>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "engine/runtime/Time.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"

namespace {

constexpr float kBoostReplyPeriod = 30.0f;

int32_t DateNumber(const engine::DateTime& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

}  // namespace

RuntimeProperty::RuntimeProperty() {
    RefreshStaff(false);
    RefreshSignIn();
}

void RuntimeProperty::Update() {
    UpdateGameSpeed();
    const int64_t now = App::Instance()->NowUnixTime();
    UpdateDoubleProfit(now);
    UpdateBoostRefill();
    UpdateExamLock(now);
}

void RuntimeProperty::UpdateGameSpeed() {
    float speed = IsBoosting ? GameConst::BOOST_SPEED() + 1.0f : 1.0f;
    PlayerData& player = PlayerData::Instance();
    if (player.DirveRankIsUnlock) speed += player.GetRankAddSpeed();
    if (IsMagnetoEffecting) speed -= GameConst::MAGNETOKING_MAKE_SLOW_SPEED();
    GameSpeed = speed <= 0.0f ? 0.0f : speed;
}

// The multiplier is back to 100 at the second of the expiry itself.
void RuntimeProperty::UpdateDoubleProfit(int64_t now) {
    ProfitTimes_x100 = 100;
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (info && now < info->DoubleProfitExpireTime) {
        DoubleProfitRemainTime = info->DoubleProfitExpireTime - now;
        if (DoubleProfitRemainTime > 0) ProfitTimes_x100 = 200;
    } else {
        DoubleProfitRemainTime = 0;
    }
}

// One ninetieth of the maximum every 30 seconds of play, also while the boost is being spent.
void RuntimeProperty::UpdateBoostRefill() {
    mBoostTimeReplyTimer += engine::Time::deltaTime();
    if (mBoostTimeReplyTimer < kBoostReplyPeriod) return;
    mBoostTimeReplyTimer -= kBoostReplyPeriod;
    PlayerProperty* info = PlayerData::Instance().Info();
    const float max = GameConst::MAX_BOOST_TIME();
    if (info && info->BoostTime < max) info->BoostTime = std::min(info->BoostTime + max / 90.0f, max);
}

// Still locked, with 0 seconds left, at the second of the unlock time itself.
void RuntimeProperty::UpdateExamLock(int64_t now) {
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (!info || info->ExamOpenUnitTime <= 0) {
        IsExamLocking = false;
        ExamCDTime = 0;
        return;
    }
    IsExamLocking = now <= info->ExamOpenUnitTime;
    ExamCDTime = IsExamLocking ? info->ExamOpenUnitTime - now : 0;
}

void RuntimeProperty::RefreshStaff(bool isBrocast) {
    mTeacherList.clear();
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (info && info->StaffMap) {
        for (const auto& [key, staff] : *info->StaffMap) {
            if (staff->Type <= static_cast<int32_t>(StaffType::Teacher) && staff->Level > 0) {
                mTeacherList.push_back(staff);
            }
        }
    }
    std::stable_sort(mTeacherList.begin(), mTeacherList.end(),
                     [](const auto& a, const auto& b) { return a->Type < b->Type; });
    if (isBrocast) PEventSystem::Instance().BroadcastEvent(PEvent::TeacherUpdate, this);
}

void RuntimeProperty::RefreshSignIn() {
    IsSignToday = false;
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (!info || !info->SignInData) {
        TodaySignDay = 1;
        return;
    }
    const int32_t n = info->SignInData->Count;
    // A last sign-in dated after today (the clock was set back) counts as today's: the days in between
    // were signed or missed already, and setting the clock back must not pay them again.
    IsSignToday = info->SignInData->LastSignDate >= DateNumber(App::Instance()->NowTime());
    TodaySignDay = IsSignToday ? (n - 1) % 7 + 1 : n % 7 + 1;
}

void RuntimeProperty::HandleAccidentPhaseList(bool isEnquene, int32_t phase) {
    auto it = std::find(mAccidentPhaseList.begin(), mAccidentPhaseList.end(), phase);
    if (isEnquene && it == mAccidentPhaseList.end()) mAccidentPhaseList.push_back(phase);
    if (!isEnquene && it != mAccidentPhaseList.end()) mAccidentPhaseList.erase(it);
}

bool RuntimeProperty::IsPhaseTriggerAccident(int32_t phase) const {
    return std::find(mAccidentPhaseList.begin(), mAccidentPhaseList.end(), phase) != mAccidentPhaseList.end();
}
