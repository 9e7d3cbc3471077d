// The walk out of a student whose car did not come: along z to the not-suit born point.
#include "simulation/students/STDNotSuitOutSchoolState.h"

#include <cmath>

#include "simulation/students/ReceptionCenter.h"
#include "simulation/world/GameCtrl.h"

// Walks the student along z alone until it is within 0.01 of the not-suit born point, then changes
// to STD_OUT_SCHOOL, whose entry hands it to the school centre. The flag is cleared on entry
// because a cached student may be born again and take this walk anew.
void STDNotSuitOutSchoolState::OnEnter(const ObjectArray&) {
    mIsOutSchool = false;
    Owner->SetSkelvaneAnimation(Student::DB_MOVE);
}

void STDNotSuitOutSchoolState::OnStay(const ObjectArray&) {
    if (mIsOutSchool) return;
    ReceptionCenter* reception = GameCtrl::Instance().ReceCenter();
    // With no reception the exit is the student's own z, so the distance is zero and it leaves at
    // once.
    const float exitZ = reception ? reception->STD_NOT_SUIT_BORN_POINT().z : Owner->transform().position().z;
    const glm::vec3 current = Owner->transform().position();
    const float d = exitZ - current.z;
    if (std::fabs(d) > 0.01f) {
        const float step = StepLength();
        mTargetPos = {current.x, current.y, std::fabs(d) <= step ? exitZ : current.z + (d > 0 ? step : -step)};
        Owner->transform().SetPosition(mTargetPos);
        return;
    }
    mIsOutSchool = true;
    Owner->ChangedState(EStateType::STD_OUT_SCHOOL);
}
