// The walk from the reception into the theory house: the enrolment coins drop as it sets off.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDBeforeSub1State : public BaseSTDState {
public:
    explicit STDBeforeSub1State(Student* owner) : BaseSTDState(owner, EStateType::STD_SUBJECT_1_BEFORE) {}

    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;

private:
    int32_t mPointIndex = 0;
    PathPoints mPointList = nullptr;
};
