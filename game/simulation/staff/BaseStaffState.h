// Base of the centre staff's states (the marmot's and the repairman's): the state template typed for Staff.
#pragma once

#include "framework/core/StateMachine.h"
#include "simulation/staff/Staff.h"

class BaseStaffState : public StateTemplate<Staff> {
public:
    BaseStaffState(Staff* owner, EStateType type) : StateTemplate<Staff>(owner, type) {}
};
