// PlayerData: cars, staff, student kinds, graduates, the store level and the theatres seen, with their
// unlock notices. Car ids and staff types the save lacks are warned about and change nothing.
#include <algorithm>
#include <charconv>

#include "data/config/ConfigManager.h"
#include "data/player/Item.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "framework/scene/AudioManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The whole text must be a number that fits an int32: "12" gives 12, while "12a" fails because
// parsing stops before the end, and an empty or too large number fails through ec. Callers may use
// id only after a true result.
bool ParseId(const std::string& text, int32_t& id) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A car seen before keeps its entry; one never seen is added owned.
void MarkCarOwned(PlayerProperty::CarStates& cars, const std::string& id, int32_t carId) {
    // try_emplace with the key alone leaves a null pointer in a new slot, so it must be filled
    // before the two lines below write through it. The 0 given as state there is overwritten at
    // once.
    auto [entry, added] = cars.try_emplace(id);
    if (added) entry->second = std::make_shared<CarProperty>(CarProperty{carId, 0, false});
    entry->second->State = CarProperty::kOwned;
    entry->second->IsNew = false;
}

void WarnMissingData(const std::string& id) {
    engine::Log::Warning(engine::Format("数据未找到!  ID:{0}", id));
}

void Report(const Sender& entry, const std::string& detail) {
    SDKProcessor::Instance().ReportEvent(entry, false, detail);
}

}  // namespace

// Adds the cars that the current popularity has reached, as available but not owned. Cars already
// in the map are skipped whatever their state, so an owned car is never set back and each car is
// announced once. Reaching the threshold exactly is enough: popularity 100 opens a row that asks
// for 100.
void PlayerData::RefreshCarMap(bool isNeedBrocast) {
    if (!mInfo) return;
    if (!mInfo->CarMap) mInfo->CarMap.emplace();
    for (const auto& [id, row] : ConfigManager::Instance().CarCfgMap()) {
        if (int64_t{mInfo->Popularity} < row.UnlockPopularity || mInfo->CarMap->contains(id)) continue;
        // Stored before the notice goes out, so a handler that looks the car up finds it.
        mInfo->CarMap->try_emplace(id, std::make_shared<CarProperty>(CarProperty{
                                           row.ID, CarProperty::kAvailable, row.IsShowRedDot == 1}));
        if (isNeedBrocast)
            Broadcast(PEvent::UnlockNoticeEvent, {Item{ItemType::Car, std::to_string(row.ID), 0}});
    }
}

// The purchase path: ownership first, then popularity, tasks, income and report, so whatever
// reacts to these already sees the car as owned. Earlier ownership is not tested, so each call
// with a valid id pays the rewards again. A car without a config row is still marked owned but
// brings no popularity or income.
void PlayerData::GetNewCar(const std::string& id, bool isNeedBrocast) {
    int32_t carId = 0;
    if (!mInfo || !mInfo->CarMap || !ParseId(id, carId)) return WarnMissingData(id);
    MarkCarOwned(*mInfo->CarMap, id, carId);
    const CarCfg* row = ConfigManager::Instance().GetCarCfg(id);
    if (row) ChangedPopularity(saturating::ToInt32(row->RewardPopularity), true, false);
    UpdateTask(TaskType::GetCarCount, 1, {});
    // Both elements are read below, so a shorter reward list brings no income change.
    if (row && row->Reward.size() >= 2) {
        Broadcast(PEvent::SustainableIncomeDataChanged, {row->Reward[0], int32_t{0}, row->Reward[1]});
    }
    UpdateTask(TaskType::Car, 0, {});
    Report(QirnEvents::purchase::car, engine::Format("车辆ID【{0}】", id));
    if (isNeedBrocast) Broadcast(PEvent::BuyNewCar);
}

// Changes the ownership record only; unlike GetNewCar it gives no popularity, income, task
// progress or report.
void PlayerData::GetNewCarInPlayerData(const std::string& id, bool isNeedBrocast) {
    int32_t carId = 0;
    if (!mInfo || !mInfo->CarMap || !ParseId(id, carId)) return WarnMissingData(id);
    MarkCarOwned(*mInfo->CarMap, id, carId);
    if (isNeedBrocast) Broadcast(PEvent::BuyNewCar);
}

void PlayerData::SetCarMapIsNew(const std::string& id, bool isNew) {
    if (CarProperty* car = GetCarProperty(id)) {
        car->IsNew = isNew;
    } else {
        WarnMissingData(id);
    }
}

// The pointer is borrowed from the map's shared entry: writing through it changes the player data,
// and it must not be kept after that entry may be gone. Null stands for both no data and an
// unknown car.
CarProperty* PlayerData::GetCarProperty(const std::string& id) const {
    if (!mInfo || !mInfo->CarMap) return nullptr;
    auto* car = mInfo->CarMap->Get(id);
    return car ? car->get() : nullptr;
}

// An available car is in the map too, so the state has to be tested and not just the presence of
// an entry.
bool PlayerData::CarIsUnlock(const std::string& id) const {
    const CarProperty* car = GetCarProperty(id);
    return car && car->State == CarProperty::kOwned;
}

std::vector<int32_t> PlayerData::GetAllOwnCars() const {
    std::vector<int32_t> owned;
    if (!mInfo || !mInfo->CarMap) return owned;
    for (const auto& [id, car] : *mInfo->CarMap) {
        if (car->State == CarProperty::kOwned) owned.push_back(car->ID);
    }
    return owned;
}

// Needs mInfo to be set. Saved staff keep their level, and configured types the save lacks get a
// record, so LevelUpStaff can later find every configured type.
void PlayerData::InitStaffMap() {
    if (!mInfo->StaffMap) mInfo->StaffMap.emplace();
    ConfigManager& config = ConfigManager::Instance();
    for (int32_t type : config.StaffTypeMap()) {
        const std::string key = std::to_string(type);
        auto [entry, added] = mInfo->StaffMap->try_emplace(key);
        if (added) {
            // The level 0 row decides whether a new type starts hired: IsDefaultOwn 1 gives level
            // 1, and any other value or a missing row gives level 0.
            const StaffCfg* hiring = config.GetStaffCfgByTypeAndLevel(type, 0);
            entry->second = std::make_shared<StaffProperty>();
            entry->second->Type = type;
            entry->second->Level = hiring && hiring->IsDefaultOwn == 1 ? 1 : 0;
            entry->second->RedState = 1;
        }
        // Runs for saved entries as well, so mOwnerStaffs also picks up staff hired in earlier
        // sessions. Both maps share one object, so a later level change shows in both.
        if (!mOwnerStaffs.contains(type) && entry->second->Level > 0)
            mOwnerStaffs.try_emplace(type, entry->second);
    }
}

// Each unhired type is announced at most once a run; those whose condition held at start are only
// remembered (Create asks without the notice).
void PlayerData::RefreshStaffUnlockMap(bool isNeedBrocast) {
    if (!mInfo || !mInfo->StaffMap) return;
    ConfigManager& config = ConfigManager::Instance();
    for (const auto& [key, staff] : *mInfo->StaffMap) {
        // mStaffCfg is a member and is replaced on each pass, hired staff included. The notice
        // below relies on it still being the level 0 row of this type.
        mStaffCfg = config.GetStaffCfgByTypeAndLevel(staff->Type, staff->Level);
        if (staff->Level != 0 || !mStaffCfg) continue;
        if (std::find(mStaffUnlockMap.begin(), mStaffUnlockMap.end(), staff) != mStaffUnlockMap.end())
            continue;
        if (!config.IsReachCondition(mStaffCfg->LevelUpCondition)) continue;
        // Remembered before the broadcast, so a handler that calls this method again does not
        // announce the same type twice.
        mStaffUnlockMap.push_back(staff);
        if (isNeedBrocast) {
            Broadcast(PEvent::UnlockNoticeEvent,
                      {Item{ItemType::Staff, std::to_string(mStaffCfg->ID), mStaffCfg->Level}});
        }
    }
}

// Hiring is the step from level 0 to 1, and later calls are upgrades. No price or top level is
// tested here, so the caller has to do that first.
void PlayerData::LevelUpStaff(int32_t type, bool isNeedBrocast) {
    auto* found = mInfo && mInfo->StaffMap ? mInfo->StaffMap->Get(std::to_string(type)) : nullptr;
    if (!found) return engine::Log::Warning(engine::Format("该员工Type：{0} 不存在", type));
    // Holds its own share of the record, so it stays alive even if a handler below changes the
    // staff map.
    std::shared_ptr<StaffProperty> staff = *found;
    staff->Level = saturating::Add(staff->Level, 1);
    Report(QirnEvents::purchase::worker, engine::Format("类型【{0}】等级【{1}】", type, staff->Level));
    Broadcast(PEvent::UIStaffChanged);
    AudioManager::Instance()->PlayAudio("upgrade", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    staff->RedState = 1;
    UpdateTask(TaskType::Staff, 0, {type});
    if (!mOwnerStaffs.contains(type)) mOwnerStaffs.try_emplace(type, staff);
    // The flag governs only the two events below; the UI event, sound, report and task above
    // happen on every call. A hire sends both events, an upgrade from 1 to 2 only the first.
    if (!isNeedBrocast) return;
    Broadcast(PEvent::StaffDataChage, {type});
    if (staff->Level == 1) Broadcast(PEvent::GetNewStaff, {type});
}

StaffProperty* PlayerData::GetStaffProperty(int32_t type) const {
    if (!mInfo || !mInfo->StaffMap) return nullptr;
    auto* staff = mInfo->StaffMap->Get(std::to_string(type));
    return staff ? staff->get() : nullptr;
}

void PlayerData::SetStaffLevelUpTime(int32_t type, int32_t level) {
    StaffProperty* staff = GetStaffProperty(type);
    const StaffCfg* row = ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, level);
    if (!staff || !row) return;
    // The row holds a duration and the record a point in time: with Now() at 1000 and a duration
    // of 90, 1090 is stored.
    staff->LevelUpTime = Now() + saturating::Truncate<int64_t>(row->LevelUpTime);
}

void PlayerData::CheckStudentUnlock() {
    ConfigManager& config = ConfigManager::Instance();
    // A copy of the configured ids, so the erase below leaves the config untouched and the loop
    // does not run over the list that unlocking changes.
    std::vector<int32_t> locked = config.GetAllStudentIds();
    std::erase_if(locked, [this](int32_t id) { return IsStudentUnlock(id); });
    for (int32_t id : locked) {
        const StudentCfg* row = config.GetStudenCfg(id);
        if (row && config.IsReachCondition(row->UnlockCondition)) UnlockNewStudent(id, true);
    }
}

// StudentUnlocked goes out when asked even for a kind already unlocked; the notice only for a new one.
void PlayerData::UnlockNewStudent(int32_t studentId, bool isNeedBrocast) {
    if (!mInfo) return;
    if (!mInfo->StudentList) mInfo->StudentList.emplace();
    if (!Contains(*mInfo->StudentList, studentId)) {
        // Added before the broadcasts, so IsStudentUnlock already answers true in their handlers.
        mInfo->StudentList->push_back(studentId);
        Report(QirnEvents::unlock::student, engine::Format("学员ID【{0}】", studentId));
        Broadcast(PEvent::UnlockNoticeEvent, {Item{ItemType::Student, std::to_string(studentId), 0}});
    }
    if (isNeedBrocast) Broadcast(PEvent::StudentUnlocked, {studentId});
}

bool PlayerData::IsStudentUnlock(int32_t id) const {
    return mInfo && mInfo->StudentList && Contains(*mInfo->StudentList, id);
}

// Collects the configured kinds that are not unlocked into a member list, skipping those already
// in it, so repeated calls add no duplicates. The result is null until a first kind has been
// added. It points at the member, which a later call may extend.
const std::vector<int32_t>* PlayerData::UnlockStudentIds() {
    for (int32_t id : ConfigManager::Instance().GetAllStudentIds()) {
        if (IsStudentUnlock(id) || (mUnlockStudents && Contains(*mUnlockStudents, id))) continue;
        if (!mUnlockStudents) mUnlockStudents.emplace();
        mUnlockStudents->push_back(id);
    }
    return mUnlockStudents ? &*mUnlockStudents : nullptr;
}

// Appends without a duplicate test: two graduates of the same kind give two entries. The task
// advances by the size of the batch, so 3 ids count as 3.
void PlayerData::AddGraduatesStudents(const std::vector<int32_t>& stds) {
    if (!mInfo) return;
    mInfo->GraduatesStudents.insert(mInfo->GraduatesStudents.end(), stds.begin(), stds.end());
    Broadcast(PEvent::StudentCompleted);
    UpdateTask(TaskType::FinishDriveSchool, engine::Decimal(stds.size()), {});
}

void PlayerData::RemoveGraduatesStudents(int32_t cnt) {
    if (!mInfo) return;
    auto& graduates = mInfo->GraduatesStudents;
    // A negative count becomes 0 before the cast, as it would otherwise turn into a huge size.
    // With 3 graduates, 5 removes 3 and -2 removes none. Removal starts at the front, so those
    // added first leave first.
    const auto removed = std::min<size_t>(graduates.size(), static_cast<size_t>(std::max(cnt, 0)));
    graduates.erase(graduates.begin(), graduates.begin() + static_cast<std::ptrdiff_t>(removed));
    Broadcast(PEvent::StudentCompleted);
}

// The level rises first, so the report and the handlers see the new one. Price and upper limit are
// not tested here.
void PlayerData::StoreLevelUp(bool isNeedBrocast) {
    if (!mInfo) return;
    mInfo->StoreLevel = saturating::Add(mInfo->StoreLevel, 1);
    Report(QirnEvents::purchase::store, engine::Format("门店等级【{0}】", mInfo->StoreLevel));
    if (isNeedBrocast) Broadcast(PEvent::StoreLevelUp);
    UpdateTask(TaskType::Store, 0, {int32_t{1}});
}

void PlayerData::CompletedTheatre(int32_t id) {
    if (!mInfo) return;
    if (!mInfo->CompletedTheatreList) mInfo->CompletedTheatreList.emplace();
    // A theatre seen again stops here, so the story task advances once per id and the list length
    // can serve as the count of different theatres.
    if (Contains(*mInfo->CompletedTheatreList, id)) return;
    mInfo->CompletedTheatreList->push_back(id);
    UpdateTask(TaskType::Story, 1, {});
}

bool PlayerData::IsTheatreCompleted(int32_t id) const {
    return mInfo && mInfo->CompletedTheatreList && Contains(*mInfo->CompletedTheatreList, id);
}

int32_t PlayerData::GetTheatreCompletedCount() const {
    return mInfo && mInfo->CompletedTheatreList ? static_cast<int32_t>(mInfo->CompletedTheatreList->size())
                                                : 0;
}
