// The working repairman: starts the repair sequence once a car has been handed to him. Leaving the
// work state does not cut a running sequence short.
#pragma once

#include "simulation/staff/BaseStaffState.h"

class Repairman;

class RepairmanWorkState : public BaseStaffState {
public:
    explicit RepairmanWorkState(Repairman* owner);
    void OnStay(const ObjectArray& args) override;

private:
    Repairman* _repairman;
};
