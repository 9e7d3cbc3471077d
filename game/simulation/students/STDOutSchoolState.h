// Gone: the student is handed to the school centre's cache, to be born again later.
#pragma once

#include "simulation/students/BaseSTDState.h"

class STDOutSchoolState : public BaseSTDState {
public:
    explicit STDOutSchoolState(Student* owner) : BaseSTDState(owner, EStateType::STD_OUT_SCHOOL) {}
    void OnEnter(const ObjectArray& args) override;
};
