// Studying theory, hidden: the study time runs down at the game speed, then the student is ready.
#pragma once

#include <glm/glm.hpp>

#include "simulation/students/BaseSTDState.h"

class STDOnSub1State : public BaseSTDState {
public:
    explicit STDOnSub1State(Student* owner) : BaseSTDState(owner, EStateType::STD_SUBJECT_1) {}

    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;
    float StudyTime() const { return mStudyTime; }

private:
    void Complete();

    float mStudyTime = 0.0f;
    bool mCompleted = false;
};
