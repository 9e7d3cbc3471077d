// The resting repairman: parked far away; an ordered repair asks for work at once, but the staff cycle
// puts him back to rest every frame of his rest period, so the repair waits for his work period.
#pragma once

#include "simulation/staff/BaseStaffState.h"

class Repairman;

class RepairmanRestState : public BaseStaffState {
public:
    explicit RepairmanRestState(Repairman* owner);
    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;
};
