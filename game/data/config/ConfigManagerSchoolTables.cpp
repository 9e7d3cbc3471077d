// ConfigManager: the school tables (ornaments, staff, cars, lesson phases, students, store, props, systems).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/config/ConfigManager.h"
#include "data/config/TableBuild.h"
#include "engine/text/Format.h"

using table_build::BuiltOrEmpty;

namespace {

// Shared empties for getters that return a reference while their list has not been built; a local
// empty vector would be gone by the time the caller reads it.
const std::vector<std::string> kNoTexts;
const std::vector<int32_t> kNoIds;

// type * 1000 + level without overflow; nullopt when the id cannot be an int.
std::optional<int32_t> TypeLevelId(int32_t type, int32_t level) {
    // Widening type before the multiplication keeps the whole sum in 64 bits. Type 3, level 2
    // gives 3002; type 2147483, level 648 gives 2147483648, one past the largest int, so the
    // answer is nullopt. Levels must stay in 0 to 999 for ids to be distinct: type 1, level 1000
    // would equal type 2, level 0.
    const int64_t id = int64_t{type} * 1000 + level;
    if (!std::in_range<int32_t>(id)) return std::nullopt;
    return static_cast<int32_t>(id);
}

}  // namespace

// Built once however often Create runs.
void ConfigManager::BuildOrnamentTable() {
    // Testing one container is enough, as the four are filled together. Running emplace again
    // would destroy the rows that pointers from GetOrnamentCfg refer to.
    if (mOrnamentCfgMap) return;
    mOrnamentCfgMap.emplace();
    mOrnamentTypeList.emplace();
    mOrnamentRootMap.emplace();
    mOrnamentTypeNames.emplace();
    for (OrnamentCfg& row : table_build::Rows<OrnamentCfg>()) {
        // Checked before anything is recorded, so a repeated ID reaches neither the root map nor
        // the two name lists.
        if (mOrnamentCfgMap->contains(row.ID)) {
            table_build::ReportDuplicate("Ornament", row.ID);
            continue;
        }
        (*mOrnamentRootMap)[row.RootName].push_back(row.ID);
        table_build::AppendIfAbsent(*mOrnamentTypeList, row.RootName);
        table_build::AppendIfAbsent(*mOrnamentTypeNames, row.OrnamentTypeName);
        // The key is copied out first because the next call moves the row, its ID included.
        std::string id = row.ID;
        mOrnamentCfgMap->try_emplace(id, std::move(row));
    }
}

// Each run starts the three containers afresh, so pointers and references taken from them earlier
// do not outlive a rebuild.
void ConfigManager::BuildStaffTable() {
    mStaffCfgMap.emplace();
    mTypeMaxStaffMap.emplace();
    mStaffTypeMap.emplace();
    for (StaffCfg& row : table_build::Rows<StaffCfg>()) {
        // The first row of a type sets its maximum and later rows can only raise it, so row order
        // does not matter: levels 1, 3, 2 leave 1, 3, 3. The row is read here before it is moved
        // into the map below.
        auto [max, added] = mTypeMaxStaffMap->try_emplace(row.Type, row.Level);
        if (!added) max->second = std::max(max->second, row.Level);
        table_build::AppendIfAbsent(*mStaffTypeMap, row.Type);
        table_build::AddUnique(*mStaffCfgMap, std::to_string(row.ID), std::move(row), "Staff");
    }
    // Types come out in ascending order, whatever order the table lists them in.
    std::sort(mStaffTypeMap->begin(), mStaffTypeMap->end());
}

// Ornament IDs are text of the form type_level: "desk" with level 3 looks up "desk_3".
const OrnamentCfg* ConfigManager::GetOrnamentCfg(std::string_view type, int32_t level) const {
    return GetOrnamentCfg(engine::Format("{0}_{1}", type, level));
}

const OrnamentCfg* ConfigManager::GetOrnamentCfg(const std::string& id) const {
    return BuiltOrEmpty(mOrnamentCfgMap).Get(id);
}

const std::vector<std::string>& ConfigManager::GetOrnamentTypeList() const {
    return mOrnamentTypeList ? *mOrnamentTypeList : kNoTexts;
}

// Matches on RootName, not OrnamentTypeName, and lists the IDs in row order. An unknown type gives
// null rather than an empty list.
const std::vector<std::string>* ConfigManager::GetOrnamentsByType(const std::string& type) const {
    return BuiltOrEmpty(mOrnamentRootMap).Get(type);
}

const std::vector<std::string>& ConfigManager::GetOrnamentTypeNames() const {
    return mOrnamentTypeNames ? *mOrnamentTypeNames : kNoTexts;
}

const ConfigManager::Map<std::string, StaffCfg>& ConfigManager::StaffCfgMap() const {
    return BuiltOrEmpty(mStaffCfgMap);
}

const StaffCfg* ConfigManager::GetStaffCfg(const std::string& id) const {
    return StaffCfgMap().Get(id);
}

// The key is text, so the 64-bit sum needs no range check as in GetStoreCfg. Type 2, level 3 looks
// up "2003".
const StaffCfg* ConfigManager::GetStaffCfgByTypeAndLevel(int32_t type, int32_t level) const {
    return GetStaffCfg(std::to_string(int64_t{type} * 1000 + level));
}

// A type without staff rows answers 0.
int32_t ConfigManager::GetStaffMaxLevel(int32_t type) const {
    const int32_t* max = BuiltOrEmpty(mTypeMaxStaffMap).Get(type);
    return max ? *max : 0;
}

const std::vector<int32_t>& ConfigManager::StaffTypeMap() const {
    return mStaffTypeMap ? *mStaffTypeMap : kNoIds;
}

const ConfigManager::Map<int32_t, CarLifeCfg>& ConfigManager::CarLifeCfgMap() {
    return table_build::UniqueOnce(mCarLifeCfgMap, "CarLife", [](const CarLifeCfg& r) { return r.Phase; });
}

const CarLifeCfg* ConfigManager::GetCarLifeCfg(int32_t phase) {
    return CarLifeCfgMap().Get(phase);
}

// The row count stands for the highest phase, which holds only while phases run 1, 2, 3 and so on
// without gaps.
int32_t ConfigManager::GetMaxCarLifePhase() {
    return static_cast<int32_t>(CarLifeCfgMap().size());
}

// Keyed by the ID as text, so the int overload of GetCarCfg converts first: 7 becomes "7".
const ConfigManager::Map<std::string, CarCfg>& ConfigManager::CarCfgMap() {
    return table_build::UniqueOnce(mCarCfgMap, "Car", [](const CarCfg& r) { return std::to_string(r.ID); });
}

const CarCfg* ConfigManager::GetCarCfg(int32_t id) {
    return GetCarCfg(std::to_string(id));
}

const CarCfg* ConfigManager::GetCarCfg(const std::string& id) {
    return CarCfgMap().Get(id);
}

const ConfigManager::Map<int32_t, StudentCfg>& ConfigManager::StudentCfgMap() {
    return table_build::UniqueOnce(mStudentCfgMap, "Student", [](const StudentCfg& r) { return r.ID; });
}

const StudentCfg* ConfigManager::GetStudenCfg(int32_t id) {
    return StudentCfgMap().Get(id);
}

// Collected from the student map on the first call and kept, in the map's own iteration order;
// later calls return the same vector.
const std::vector<int32_t>& ConfigManager::GetAllStudentIds() {
    if (!mStudentIds) {
        mStudentIds.emplace();
        for (const auto& [id, row] : StudentCfgMap()) mStudentIds->push_back(id);
    }
    return *mStudentIds;
}

const ConfigManager::Map<int32_t, StoreCfg>& ConfigManager::StoreCfgMap() {
    return table_build::UniqueOnce(mStoreCfgMap, "Store", [](const StoreCfg& r) { return r.ID; });
}

// An id outside int range returns null here instead of being cut down to one that might match
// another row.
const StoreCfg* ConfigManager::GetStoreCfg(int32_t type, int32_t level) {
    const std::optional<int32_t> id = TypeLevelId(type, level);
    return id ? StoreCfgMap().Get(*id) : nullptr;
}

const ConfigManager::Map<int32_t, PropCfg>& ConfigManager::PropCfgMap() {
    return table_build::UniqueOnce(mPropCfgMap, "Prop", [](const PropCfg& r) { return r.ID; });
}

const PropCfg* ConfigManager::GetPropCfg(int32_t id) {
    return PropCfgMap().Get(id);
}

const ConfigManager::Map<int32_t, SystemCfg>& ConfigManager::SystemCfgMap() {
    return table_build::UniqueOnce(mSystemCfgMap, "System", [](const SystemCfg& r) { return r.ID; });
}

const SystemCfg* ConfigManager::GetSystemCfg(int32_t id) {
    return SystemCfgMap().Get(id);
}
