// An idle teacher strolls: it walks (at the game speed) to a random point of the area, waits 2 s of real
// time, picks the next point at least 2 away, and asks for a speech bubble every second.
#pragma once

#include <glm/glm.hpp>

#include "simulation/staff/BaseTCHRState.h"

class TCHRIdleState : public BaseTCHRState {
public:
    static constexpr float TALK_INTERVAL = 1.0f;
    static constexpr float IDLE_TIME = 2.0f;
    static constexpr float ARRIVE_DISTANCE = 0.1f;
    static constexpr float NEXT_TARGET_DISTANCE = 2.0f;

    explicit TCHRIdleState(Teacher* owner) : BaseTCHRState(owner, EStateType::TCHR_IDLE) {}
    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;
    const glm::vec3& TargetPos() const { return mTargetPos; }
    float IdleTime() const { return mIdleTime; }

private:
    void WalkToTarget();

    bool mFlipX = false;
    glm::vec3 mTargetPos{0.0f};
    glm::vec3 mNextPos{0.0f};
    float mIdleTime = 0.0f;
    bool mIsFlipX = false;
    float mDialogTimer = 0.0f;
};
