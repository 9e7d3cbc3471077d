// A task over one saved progress record: in progress, claimable once its test passes, finished once
// claimed. The record belongs to the player's save; the task writes into it directly.
#pragma once

#include <memory>

#include "data/player/TaskData.h"
#include "guide/TaskCondition.h"

class BaseTask {
public:
    virtual ~BaseTask() = default;

    // OnInit the first time only.
    void Init(const std::shared_ptr<TaskData>& data);
    void Check(const TaskEvent& event) { OnCheck(event); }
    TaskData* Data() const { return mData.get(); }
    bool IsFinished() const { return mData && mData->IsFinish; }
    bool CanGetReward() const { return mData && mData->CanGetReward; }
    bool IsClaimable() const { return CanGetReward() && !IsFinished(); }

    virtual void GetReward();

protected:
    virtual void OnInit(const std::shared_ptr<TaskData>& data) { mData = data; }
    virtual void OnCheck(const TaskEvent& event) = 0;
    // Only while the task is not finished.
    virtual void SetGetRewardValue(bool value);
    // The test of a row against the player's state: counted types compare the count, state types test
    // the state and then show a count of 1. Types outside 1..25 never pass.
    void CheckCondition(const TaskCondition& condition, const TaskEvent& event);

    std::shared_ptr<TaskData> mData;

private:
    static bool StatePasses(const TaskCondition& condition, const TaskEvent& event);
    static bool OrnamentReached(const TaskCondition& condition, bool needUsing);

    bool mInited = false;
};
