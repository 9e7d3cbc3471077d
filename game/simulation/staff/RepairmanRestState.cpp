// The repairman's rest: parked, waiting for an ordered repair.
#include "simulation/staff/RepairmanRestState.h"

#include "simulation/staff/Repairman.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

// Parks the repairman's actor far away on entry, then asks for STAFF_WORK on each stay while the
// school centre reports a repair; with no school centre he simply goes on resting.
RepairmanRestState::RepairmanRestState(Repairman* owner) : BaseStaffState(owner, EStateType::STAFF_REST) {}

void RepairmanRestState::OnEnter(const ObjectArray&) {
    Owner->transform().SetPosition(glm::vec3(10000.0f, 10000.0f, 10000.0f));
}

void RepairmanRestState::OnStay(const ObjectArray&) {
    SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    if (school && school->ReqairManIsWork()) Owner->ChangedState(EStateType::STAFF_WORK);
}
