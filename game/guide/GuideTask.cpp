// The guide task's test and claim.
#include "guide/GuideTask.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/core/PEventSystem.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

// Ties the task record to its config row and carries out the claim. The row is cached in mCfg, so
// it has to be looked up again whenever the record's id changes; until then the claim works with
// the old row.
void GuideTask::OnInit(const std::shared_ptr<TaskData>& data) {
    BaseTask::OnInit(data);
    LookUpCfg();
}

void GuideTask::LookUpCfg() {
    mCfg = mData ? ConfigManager::Instance().GetGuideTaskCfg(mData->TaskID) : nullptr;
}

void GuideTask::OnCheck(const TaskEvent& event) {
    if (mCfg) CheckCondition(TaskCondition::Of(*mCfg), event);
}

// Id and student flag are read before the base claim, while they surely belong to the claimed
// task. The new row is looked up after SetNewGuideTask and checked with an empty event, so
// progress already made can count at once. The broadcast comes last, when listeners find the next
// task in place.
void GuideTask::GetReward() {
    if (!mData || !mCfg) return;
    const int32_t taskId = mData->TaskID;
    const bool addStudent = mCfg->NotSuitSTDFlag == 1;
    BaseTask::GetReward();
    ApplySystems();
    if (addStudent && GameCtrl::HasInstance()) {
        if (SchoolCenter* school = GameCtrl::Instance().SCHCenter()) school->AddRandomStudent(false, true);
    }
    SDKProcessor::Instance().ReportEvent(QirnEvents::Mission::MissionComplete, false,
                                         engine::Format("完成任务【{0}】", taskId));
    PlayerData& player = PlayerData::Instance();
    player.UpdateAllTaskMap(TaskType::GuideTask, 1);
    player.SetNewGuideTask();
    LookUpCfg();
    OnCheck(TaskEvent{});
    PEventSystem::Instance().BroadcastEvent(PEvent::CompleteGuideTask, this);
}

// The claimed task's row: the next task's row is looked up only after the claim.
void GuideTask::ApplySystems() const {
    PlayerData& player = PlayerData::Instance();
    // Unlocking goes first, so an id in both lists is locked last.
    for (int32_t id : mCfg->SystemID) player.UnlockSystem(id, true);
    for (int32_t id : mCfg->LockSystemID) player.LockSystem(id, true);
}
