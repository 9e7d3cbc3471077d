// Base of the student's states: the state template typed for Student, with the walking step they share.
#pragma once

#include <glm/glm.hpp>

#include "framework/core/StateMachine.h"
#include "simulation/students/Student.h"

class BaseSTDState : public StateTemplate<Student> {
public:
    BaseSTDState(Student* owner, EStateType type) : StateTemplate<Student>(owner, type) {}

protected:
    // How far a student walks this frame: the move speed times the game speed times the frame time.
    static float StepLength();
};
