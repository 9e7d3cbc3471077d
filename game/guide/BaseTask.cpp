// The task test shared by the guide task and the achievement tasks.
#include "guide/BaseTask.h"

#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "guide/TaskTypes.h"

// Holds a task's two flags and decides when it becomes claimable. Init binds the saved record
// once, and later calls are ignored. Derived tasks pass their condition and the event to
// CheckCondition, which either compares a running count or asks StatePasses about the player's
// state. A pass goes through the virtual SetGetRewardValue, so a derived task can react to it.
void BaseTask::Init(const std::shared_ptr<TaskData>& data) {
    if (mInited) return;
    mInited = true;
    OnInit(data);
}

// Sets the flags directly, without SetGetRewardValue, so overrides of that method do not run here.
void BaseTask::GetReward() {
    if (!mData) return;
    mData->CanGetReward = false;
    mData->IsFinish = true;
}

void BaseTask::SetGetRewardValue(bool value) {
    // A finished task cannot become claimable again, whatever later checks find.
    if (mData && !mData->IsFinish) mData->CanGetReward = value;
}

void BaseTask::CheckCondition(const TaskCondition& condition, const TaskEvent& event) {
    if (!mData || !TaskTypes::IsValid(condition.TaskType)) return;
    if (!TaskTypes::IsState(condition.TaskType)) {
        // A parameter of 20 passes at a count of 20 or more. A lower count does not withdraw the
        // flag.
        if (mData->CurrentCount >= engine::Decimal(condition.TaskParameter)) SetGetRewardValue(true);
        return;
    }
    if (!StatePasses(condition, event)) return;
    SetGetRewardValue(true);
    // State tasks have no running count, so a pass is recorded as 1.
    mData->CurrentCount = 1;
}

// A store or staff level-up passes only the tasks of its own kind, told by the fed type.
bool BaseTask::StatePasses(const TaskCondition& condition, const TaskEvent& event) {
    PlayerData& player = PlayerData::Instance();
    const PlayerProperty* info = player.Info();
    if (!info) return false;
    switch (static_cast<TaskType>(condition.TaskType)) {
        case TaskType::Staff: {
            const StaffProperty* staff = player.GetStaffProperty(condition.StaffType);
            if (!staff) return false;
            // A positive StaffLevel is the only test: 5 passes at level 5 or above. With 0 or
            // less, a maxed staff type passes, or else a level-up event for that same type.
            if (condition.StaffLevel > 0) return staff->Level >= condition.StaffLevel;
            if (staff->Level >= ConfigManager::Instance().GetStaffMaxLevel(condition.StaffType)) return true;
            return event.type == TaskType::Staff && event.FirstInt() == condition.StaffType;
        }
        case TaskType::Ornament: return OrnamentReached(condition, false);
        case TaskType::UseOrnament: return OrnamentReached(condition, true);
        case TaskType::Car: return player.CarIsUnlock(std::to_string(condition.CarID));
        case TaskType::Store:
            return int64_t{info->StoreLevel} >= condition.TaskParameter ||
                   (event.type == TaskType::Store && event.FirstInt() == 1);
        default: return false;
    }
}

// Passes when the player has reached the row's level under its RootName. With needUsing, the level
// in use must also be exactly that one, so using a higher level does not pass.
bool BaseTask::OrnamentReached(const TaskCondition& condition, bool needUsing) {
    const OrnamentCfg* row = ConfigManager::Instance().GetOrnamentCfg(std::string(condition.OrnamentID));
    if (!row) return false;
    PlayerData& player = PlayerData::Instance();
    if (!player.IsReachOrnamentLevel(row->RootName, row->Level)) return false;
    if (!needUsing) return true;
    const OrnamentProperty* ornament = player.GetOrnamentProperty(row->RootName);
    return ornament && ornament->UsingLevel == row->Level;
}
