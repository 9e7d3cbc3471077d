// A teacher called to a lesson walks straight to the car's meeting point, keeping the facing it chose
// when it set off, and tells the car it is ready on arrival.
#pragma once

#include <glm/glm.hpp>

#include "simulation/staff/BaseTCHRState.h"

class TCHRMove2CarState : public BaseTCHRState {
public:
    static constexpr float ARRIVE_DISTANCE = 0.1f;

    explicit TCHRMove2CarState(Teacher* owner) : BaseTCHRState(owner, EStateType::TCHR_MOVE_2_CAR) {}
    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;

private:
    glm::vec3 mTargetPos{0.0f};
    bool mIsCompleted = false;
};
