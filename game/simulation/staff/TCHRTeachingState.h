// A teacher in the car: hidden, its bubble cancelled, until the lesson or the repair ends.
#pragma once

#include "simulation/staff/BaseTCHRState.h"

class TCHRTeachingState : public BaseTCHRState {
public:
    explicit TCHRTeachingState(Teacher* owner) : BaseTCHRState(owner, EStateType::TCHR_TEACHING) {}
    void OnEnter(const ObjectArray& args) override;
};
