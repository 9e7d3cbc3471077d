// The student's first state: into the reception queue, then along z and x to its queue point.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDBornState : public BaseSTDState {
public:
    explicit STDBornState(Student* owner) : BaseSTDState(owner, EStateType::STD_BORN) {}

    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;

private:
    glm::vec3 StepTowardQueuePoint(const glm::vec3& current, const glm::vec3& target, float step);
    void ApplyFlip(const glm::vec3& current, const glm::vec3& next);

    bool mFlipX = false;
    glm::vec3 mTargetPos{0.0f};
    bool mIsFlipX = false;
};
