// Base of the teacher's states: the state template typed for Teacher, with the step length of a walk.
#pragma once

#include "framework/core/StateMachine.h"
#include "simulation/staff/Teacher.h"

class BaseTCHRState : public StateTemplate<Teacher> {
public:
    BaseTCHRState(Teacher* owner, EStateType type) : StateTemplate<Teacher>(owner, type) {}

protected:
    // The teacher's move speed times the game speed times the frame time.
    static float StepLength();
};
