// A student who waited in vain for a missing car walks back along z to the not-suit born point and leaves.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDNotSuitOutSchoolState : public BaseSTDState {
public:
    explicit STDNotSuitOutSchoolState(Student* owner) : BaseSTDState(owner, EStateType::STD_NOT_SUIT_OUT_SCHOOL) {}

    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;

private:
    bool mIsOutSchool = false;
    glm::vec3 mTargetPos{0.0f};
};
