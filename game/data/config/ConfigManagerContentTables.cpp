// ConfigManager: the content tables (theatres, guides, the stranger's rewards, guide tasks, dialogs, the
// exam games with their questions and courses, sign-in, achievements and the prize wheel).
#include <algorithm>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/TableBuild.h"
#include "engine/runtime/Engine.h"

using table_build::BuiltOrEmpty;

namespace {

// Returned by reference when an id list has not been built, so it must outlive the call; a local
// empty vector would dangle.
const std::vector<int32_t> kNoIds;

engine::Random& DrawSource() {
    // Static, so successive draws continue one sequence instead of restarting it on each call.
    static engine::Random fallback;  // only when no engine runs (tools)
    return engine::Engine::HasInstance() ? engine::Engine::Instance().random() : fallback;
}

}  // namespace

// One pass fills all four theatre containers. A row with a positive ID opens a group, and rows
// with ID 0 or less join the group opened last: IDs 10001, 0, 0, 5 give group 10001 three rows and
// group 5 one. Both ids enter the full list, but only 10001 enters the common one.
void ConfigManager::BuildTheatreTable() {
    mTheatreCfgMap.emplace();
    mAllTheatreIds.emplace();
    mCommonTheatreIds.emplace();
    mTheatreCGCfgMap.emplace();
    int32_t group = 0;
    for (TheatreCfg& row : table_build::Rows<TheatreCfg>()) {
        if (row.ID > 0) {
            // Copied, not moved, because the same row is moved into its group further down.
            mTheatreCfgMap->insert_or_assign(row.ID, row);  // the last row of an id wins
            // A repeated ID is listed again here, although the map keeps a single row for it.
            mAllTheatreIds->push_back(row.ID);
            if (row.ID > 10000) mCommonTheatreIds->push_back(row.ID);
            group = row.ID;
        }
        // Rows before the first positive ID have no group to join and are dropped. The move leaves
        // row's contents unspecified, so it has to stay the last use.
        if (group > 0) (*mTheatreCGCfgMap)[group].push_back(std::move(row));
    }
}

// Each level's threshold list is sorted when its run of rows ends, so every list ends up ascending.
void ConfigManager::BuildBlackManRewardTable() {
    mBlackManRewardCfgMap.emplace();
    mBlackManRewadLinkMap.emplace();
    const std::vector<BlackManRewardCfg> rows = table_build::Rows<BlackManRewardCfg>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const BlackManRewardCfg& row = rows[i];
        (*mBlackManRewardCfgMap)[row.StoreLevel].insert_or_assign(row.Popularity, row);
        std::vector<int32_t>& thresholds = (*mBlackManRewadLinkMap)[row.StoreLevel];
        // A popularity that occurs twice in a level is listed twice while the map keeps its last
        // row; the band search ends on the same value either way.
        thresholds.push_back(row.Popularity);
        // The size test comes first so that rows[i + 1] is not read past the end. With levels 1,
        // 1, 2, 1, the list of level 1 is sorted after the second row and again after the fourth.
        if (i + 1 == rows.size() || rows[i + 1].StoreLevel != row.StoreLevel) {
            std::sort(thresholds.begin(), thresholds.end());
        }
    }
}

const TheatreCfg* ConfigManager::GetTheatreCfg(int32_t id) const {
    return BuiltOrEmpty(mTheatreCfgMap).Get(id);
}

const std::vector<int32_t>& ConfigManager::GetAllTheatreIdList() const {
    return mAllTheatreIds ? *mAllTheatreIds : kNoIds;
}

const std::vector<int32_t>& ConfigManager::GetCommonTheatreIdList() const {
    return mCommonTheatreIds ? *mCommonTheatreIds : kNoIds;
}

const std::vector<TheatreCfg>* ConfigManager::GetTheatreCGList(int32_t id) const {
    return BuiltOrEmpty(mTheatreCGCfgMap).Get(id);
}

const ConfigManager::Map<int32_t, GuideData>& ConfigManager::GuideDataMap() const {
    return BuiltOrEmpty(mGuideDataMap);
}

const GuideData* ConfigManager::GetGuideDataById(int32_t guideId) const {
    return GuideDataMap().Get(guideId);
}

// Finds the highest threshold not above the popularity, then fetches that threshold's row from the
// level's map. With thresholds 0, 100 and 500, a popularity of 250 picks 100 and exactly 500 picks
// 500. Both containers are filled from the same rows, so a threshold found in the list has its row
// in the map.
const BlackManRewardCfg* ConfigManager::GetBlackManRewardCfg(int32_t storeLevel, int32_t popularity) const {
    const std::vector<int32_t>* thresholds = BuiltOrEmpty(mBlackManRewadLinkMap).Get(storeLevel);
    if (!thresholds || thresholds->empty()) return nullptr;
    std::optional<int32_t> band;
    for (int32_t threshold : *thresholds) {
        // Stopping early relies on the ascending order set up by BuildBlackManRewardTable; in an
        // unsorted list a later matching threshold would be missed.
        if (threshold > popularity) break;
        band = threshold;
    }
    // Popularity below the lowest threshold leaves the band unset, and a negative threshold counts
    // as no reward too.
    if (!band || *band < 0) return nullptr;
    const auto* level = BuiltOrEmpty(mBlackManRewardCfgMap).Get(storeLevel);
    return level ? level->Get(*band) : nullptr;
}

const ConfigManager::Map<int32_t, GuideTaskCfg>& ConfigManager::GuideTaskMap() {
    return table_build::UniqueOnce(mGuideTaskMap, "GuideTask", [](const GuideTaskCfg& r) { return r.ID; });
}

const GuideTaskCfg* ConfigManager::GetGuideTaskCfg(int32_t id) {
    return GuideTaskMap().Get(id);
}

const ConfigManager::Map<int32_t, std::vector<DialogCfg>>& ConfigManager::DialogCfgMap() {
    if (!mDialogCfgMap) {
        // Filling the optional before reading marks the table as built, so a table that yields no
        // rows is not read again on each call. The other grouped maps here do the same.
        mDialogCfgMap.emplace();
        auto rows = table_build::Rows<DialogCfg>();
        // The final false drops rows that come before the first dialog id, since there is no
        // dialog for them to continue.
        table_build::FillContinuedGroups(
            *mDialogCfgMap, rows, [](const DialogCfg& r) { return r.ID; }, false);
    }
    return *mDialogCfgMap;
}

const std::vector<DialogCfg>* ConfigManager::GetDialogGroup(int32_t id) {
    return DialogCfgMap().Get(id);
}

const ConfigManager::Map<int32_t, ExamGameCfg>& ConfigManager::ExamGameCfgMap() {
    return table_build::UniqueOnce(mExamGameCfgMap, "ExamGame", [](const ExamGameCfg& r) { return r.ID; });
}

const ExamGameCfg* ConfigManager::GetExamGameCfg(int32_t id) {
    return ExamGameCfgMap().Get(id);
}

std::optional<std::vector<int32_t>> ConfigManager::GetExamGameIds() {
    const auto& map = ExamGameCfgMap();
    if (map.empty()) return std::nullopt;
    std::vector<int32_t> ids;
    ids.reserve(map.size());
    for (const auto& [id, row] : map) ids.push_back(id);
    return ids;
}

const ConfigManager::Map<int32_t, std::vector<QuestionCfg>>& ConfigManager::QuestionCfgMap() {
    if (!mQuestionCfgMap) {
        mQuestionCfgMap.emplace();
        auto rows = table_build::Rows<QuestionCfg>();
        // Groups by the Subject written on each row, so rows of one subject need not be adjacent
        // and none inherits its subject from the row above.
        table_build::FillGroups(*mQuestionCfgMap, rows, [](const QuestionCfg& r) { return r.Subject; });
    }
    return *mQuestionCfgMap;
}

const std::vector<QuestionCfg>* ConfigManager::GetQuestionList(int32_t subject) {
    return QuestionCfgMap().Get(subject);
}

const ConfigManager::Map<int32_t, ObstaclesGameCfg>& ConfigManager::ObstaclesGameMap() {
    return table_build::UniqueOnce(mObstaclesGameCfg, "ObstaclesGame",
                                   [](const ObstaclesGameCfg& r) { return r.ID; });
}

// Courses are numbered 1..N and each is drawn with the same chance (the last one included).
const ObstaclesGameCfg* ConfigManager::GetRandomObstaclesGameCfg() {
    const auto& map = ObstaclesGameMap();
    const int32_t count = static_cast<int32_t>(map.size());
    // The upper bound is exclusive, hence the + 1: three courses draw from 1, 2 and 3. The drawn
    // number is used directly as an ID, so a gap in the numbering would make some draws return
    // nullptr; an empty table returns nullptr as well.
    return map.Get(DrawSource().Range(1, count + 1));
}

const ConfigManager::Map<int32_t, SignInCfg>& ConfigManager::SignInCfgMap() {
    return table_build::UniqueOnce(mSignInCfgMap, "SignIn", [](const SignInCfg& r) { return r.Day; });
}

const SignInCfg* ConfigManager::GetSignInCfg(int32_t day) {
    return SignInCfgMap().Get(day);
}

// Unlike dialogs, rows above the first level stay, in the group of level 0.
const ConfigManager::Map<int32_t, std::vector<AchievementCfg>>& ConfigManager::AchievementCfgMap() {
    if (!mAchievementCfgMap) {
        mAchievementCfgMap.emplace();
        auto rows = table_build::Rows<AchievementCfg>();
        table_build::FillContinuedGroups(
            *mAchievementCfgMap, rows, [](const AchievementCfg& r) { return r.ID; }, true);
    }
    return *mAchievementCfgMap;
}

const std::vector<AchievementCfg>* ConfigManager::GetAchievementData(int32_t level) {
    return AchievementCfgMap().Get(level);
}

const AchievementCfg* ConfigManager::GetAchievementTaskData(int32_t level, int32_t taskId) {
    // Remembers the group in a member that each task lookup overwrites, with null when the level
    // is unknown.
    achievementCfgs = GetAchievementData(level);
    if (!achievementCfgs) return nullptr;
    // TaskID is compared row by row in table order, so the first match wins if a level repeats a
    // task.
    for (const AchievementCfg& row : *achievementCfgs) {
        if (row.TaskID == taskId) return &row;
    }
    return nullptr;
}

const ConfigManager::Map<int32_t, std::vector<TurntableCfg>>& ConfigManager::TurntableCfgMap() {
    if (!mTurntableCfgMap) {
        mTurntableCfgMap.emplace();
        auto rows = table_build::Rows<TurntableCfg>();
        table_build::FillGroups(*mTurntableCfgMap, rows, [](const TurntableCfg& r) { return r.StoreLevel; });
        for (auto& [level, slots] : *mTurntableCfgMap) {
            // Slots are put in ascending No whatever their order in the table; the stable sort
            // keeps table order between slots with an equal No.
            std::stable_sort(slots.begin(), slots.end(),
                             [](const TurntableCfg& a, const TurntableCfg& b) { return a.No < b.No; });
        }
    }
    return *mTurntableCfgMap;
}

// A store level without slots uses those of the nearest lower level that has some.
const std::vector<TurntableCfg>* ConfigManager::GetTurntableCfgs(int32_t storeLevel) {
    const auto& map = TurntableCfgMap();
    int32_t highest = 0;
    for (const auto& [level, slots] : map) highest = std::max(highest, level);
    // Starting no higher than the highest level present avoids counting down through levels that
    // can't match. With slots for levels 1 and 3, store level 9 starts at 3 and finds it, while 2
    // misses and falls to 1. A store level of 0 or less skips the loop and gives nullptr.
    for (int32_t level = std::min(storeLevel, highest); level >= 1; --level) {
        if (const auto* slots = map.Get(level)) return slots;
    }
    return nullptr;
}
