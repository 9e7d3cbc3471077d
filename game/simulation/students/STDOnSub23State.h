// Riding in the car, hidden, on the roster of subjects 2 and 3 until the lesson ends.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDOnSub23State : public BaseSTDState {
public:
    explicit STDOnSub23State(Student* owner) : BaseSTDState(owner, EStateType::STD_SUBJECT_23) {}

    void OnEnter(const ObjectArray& args) override;
};
