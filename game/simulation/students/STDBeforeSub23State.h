// The walk from the theory house to the car; at its end the car is told the student is ready.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDBeforeSub23State : public BaseSTDState {
public:
    explicit STDBeforeSub23State(Student* owner) : BaseSTDState(owner, EStateType::STD_SUBJECT_23_BEFORE) {}

    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;

private:
    int32_t mPointIndex = 0;
    PathPoints mPointList = nullptr;
    bool mIsCompleted = false;
};
