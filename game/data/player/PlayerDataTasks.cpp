// PlayerData: the task counters (guide task, running totals, the current achievement tasks), the
// achievement levels, the unlocked systems and the completed guides. The task rules themselves are
// the task manager's; it is told the task type together with the arguments of every count.
#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "guide/TaskMgr.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIToast.h"

namespace {

constexpr int32_t kFirstGuideTask = 1001;

std::string TypeKey(int32_t type) {
    return std::to_string(type);
}

bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

void PlayerData::UpdateAllTaskMap(TaskType type, const engine::Decimal& addCount, const ObjectArray& arg) {
    UpdateTask(type, addCount, arg);
}

void PlayerData::OnUpdateTaskAdReward() {
    UpdateAllTaskMap(TaskType::ADShowCount, 1);
}

// An amount of 0 still re-checks the tasks: the tasks of state types test the state, not a count.
void PlayerData::UpdateTask(TaskType type, const engine::Decimal& addCount, const ObjectArray& arg) {
    if (!mInfo) return;
    ConfigManager& config = ConfigManager::Instance();
    if (TaskData* guide = mInfo->GuideTaskInfo.get()) {
        const GuideTaskCfg* row = config.GetGuideTaskCfg(guide->TaskID);
        if (row && row->TaskType == static_cast<int32_t>(type)) guide->CurrentCount += addCount;
    }
    engine::Decimal* total = nullptr;
    if (AchievementProperty::Totals* totals = PlayerRecordData()) {
        total = totals->Get(TypeKey(static_cast<int32_t>(type)));
        if (total) *total += addCount;
    }
    CountAchievementTasks(type, addCount, total);
    TaskMgr::Instance().CheckTask(type, arg);
    Broadcast(PEvent::DoGuideTaksEvent);
}

// A task of a type with a running total shows the total; any other counts from when its level began.
// A saved task whose row the table no longer has is left alone.
void PlayerData::CountAchievementTasks(TaskType type, const engine::Decimal& addCount,
                                       const engine::Decimal* total) {
    AchievementProperty* ach = mInfo->AchievementData.get();
    if (!ach || !ach->AchTaskMap) return;
    ConfigManager& config = ConfigManager::Instance();
    for (const auto& [key, task] : *ach->AchTaskMap) {
        const AchievementCfg* row = config.GetAchievementTaskData(ach->CurrentAchId, task->TaskID);
        if (!row || row->TaskType != static_cast<int32_t>(type)) continue;
        task->CurrentCount = total ? *total : task->CurrentCount + addCount;
    }
}

void PlayerData::InitTaskInfo() {
    if (mInfo->GuideTaskInfo) return;
    mInfo->GuideTaskInfo = std::make_shared<TaskData>();
    mInfo->GuideTaskInfo->TaskID = kFirstGuideTask;
}

// At the end of the chain nothing changes.
void PlayerData::SetNewGuideTask() {
    if (!mInfo || !mInfo->GuideTaskInfo) return;
    TaskData& guide = *mInfo->GuideTaskInfo;
    if (!ConfigManager::Instance().GetGuideTaskCfg(guide.TaskID + 1)) return;
    guide.TaskID += 1;
    guide.CurrentCount = 0;
    guide.CanGetReward = false;
    guide.IsFinish = false;
}

// Keys are only added: a type that gains a row with a target later starts its total at 0 then.
AchievementProperty::Totals* PlayerData::PlayerRecordData() {
    if (mPlayerRecordData) return mPlayerRecordData;
    if (!mInfo || !mInfo->AchievementData) return nullptr;
    auto& totals = mInfo->AchievementData->RecordData;
    if (!totals) totals.emplace();
    for (const auto& [level, rows] : ConfigManager::Instance().AchievementCfgMap()) {
        for (const AchievementCfg& row : rows) {
            if (row.TaskParameter > 0) totals->try_emplace(TypeKey(row.TaskType));
        }
    }
    mPlayerRecordData = &*totals;
    return mPlayerRecordData;
}

const std::vector<std::shared_ptr<TaskData>>* PlayerData::PlayerAchTasks() {
    if (!mInfo || !mInfo->AchievementData) return nullptr;
    if (mPlayerAchTask) return &*mPlayerAchTask;
    AchievementProperty& ach = *mInfo->AchievementData;
    if (!ach.AchTaskMap) ach.AchTaskMap.emplace();
    mAchCfgs = ConfigManager::Instance().GetAchievementData(ach.CurrentAchId);
    if (ach.AchTaskMap->empty() && mAchCfgs) {
        AchievementProperty::Totals* totals = PlayerRecordData();
        for (const AchievementCfg& row : *mAchCfgs) {
            auto [entry, added] = ach.AchTaskMap->try_emplace(std::to_string(row.TaskID));
            if (!added) continue;
            entry->second = std::make_shared<TaskData>();
            entry->second->TaskID = row.TaskID;
            const engine::Decimal* total = totals ? totals->Get(TypeKey(row.TaskType)) : nullptr;
            if (total) entry->second->CurrentCount = *total;
        }
    }
    mPlayerAchTask.emplace();
    for (const auto& [key, task] : *ach.AchTaskMap) mPlayerAchTask->push_back(task);
    return &*mPlayerAchTask;
}

// At the last level the id is recorded and the tasks stay.
void PlayerData::ReachedAchievement(int32_t achId) {
    if (!mInfo || !mInfo->AchievementData) return;
    AchievementProperty& ach = *mInfo->AchievementData;
    if (!ach.ReachedAchIds) ach.ReachedAchIds.emplace();
    ach.ReachedAchIds->push_back(achId);
    if (!ConfigManager::Instance().GetAchievementData(ach.CurrentAchId + 1)) return;
    ach.CurrentAchId += 1;
    RefreshPlayerAchTaskMap();
}

void PlayerData::RefreshPlayerAchTaskMap() {
    mPlayerAchTask.reset();
    AchievementProperty& ach = *mInfo->AchievementData;
    if (!ach.AchTaskMap) ach.AchTaskMap.emplace();
    ach.AchTaskMap->clear();
    TaskMgr::Instance().RefreshAchievementTask();
    TaskMgr::Instance().CheckTask(TaskType::Default, {});
}

int32_t PlayerData::GetPlayerCurrentAchID() const {
    return mInfo && mInfo->AchievementData ? mInfo->AchievementData->CurrentAchId : -1;
}

bool PlayerData::IsReachAchievement(int32_t achId) const {
    return mInfo && mInfo->AchievementData && Contains(mInfo->AchievementData->ReachedAchIds, achId);
}

bool PlayerData::IsSystemUnlocked(int32_t id, bool bNeedToast) const {
    if (mInfo && Contains(mInfo->UnlockedSystemList, id)) return true;
    if (bNeedToast) {
        if (const SystemCfg* row = ConfigManager::Instance().GetSystemCfg(id))
            UIToast::ShowToast(row->LockTips);
    }
    return false;
}

// The feature's panel opens whether or not the event was raised.
void PlayerData::UnlockSystem(int32_t id, bool bNeedBrocast) {
    if (!mInfo || IsSystemUnlocked(id, false)) return;
    if (!mInfo->UnlockedSystemList) mInfo->UnlockedSystemList.emplace();
    mInfo->UnlockedSystemList->push_back(id);
    if (bNeedBrocast) Broadcast(PEvent::SystemUnlocked, {id});
    const SystemCfg* row = ConfigManager::Instance().GetSystemCfg(id);
    if (row && !row->OpenViewAfterUnlock.empty()) OpenViewAfterUnlock(row->OpenViewAfterUnlock);
}

// Raises SystemUnlocked when asked, also when nothing was removed: listeners ask IsSystemUnlocked.
void PlayerData::LockSystem(int32_t id, bool bNeedBrocast) {
    if (mInfo && mInfo->UnlockedSystemList) {
        auto& list = *mInfo->UnlockedSystemList;
        auto it = std::find(list.begin(), list.end(), id);
        if (it != list.end()) list.erase(it);
    }
    if (bNeedBrocast) Broadcast(PEvent::SystemUnlocked, {id});
}

// The panel of that class from the view manager, initialised and shown without parameters; a class
// without a panel template opens nothing (the view manager logs it).
void PlayerData::OpenViewAfterUnlock(const std::string& viewName) {
    BaseUI* view = UIManager::Instance().AddView(viewName);
    if (!view) return;
    view->Init();
    view->Show();
}

// The bounds and the guides completed with it are applied on every call, also for a guide already
// recorded; a guide naming one that names it back stops at the second, already recorded.
void PlayerData::CompleteGuide(int32_t guideId) {
    if (!mInfo) return;
    if (!mInfo->CompletedGuideList) mInfo->CompletedGuideList.emplace();
    if (!Contains(mInfo->CompletedGuideList, guideId)) {
        mInfo->CompletedGuideList->push_back(guideId);
        SDKProcessor::Instance().ReportEvent(QirnEvents::guidance::step, false,
                                             engine::Format("完成引导【{0}】", guideId));
    }
    const GuideData* guide = ConfigManager::Instance().GetGuideDataById(guideId);
    if (!guide) return;
    for (int32_t system : guide->SystemBounds) UnlockSystem(system, true);
    for (int32_t other : guide->CompletedOtherGuides) {
        if (!IsGuideCompleted(other)) CompleteGuide(other);
    }
}

bool PlayerData::IsGuideCompleted(int32_t guideId) const {
    return mInfo && Contains(mInfo->CompletedGuideList, guideId);
}
