// The repairman's work: the ordered repair's start.
#include "simulation/staff/RepairmanWorkState.h"

#include "simulation/staff/Repairman.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

// Calls StartWork on each stay while a repair is ordered and a car is set; repeats during a run
// are ignored there, so no flag is kept here.
RepairmanWorkState::RepairmanWorkState(Repairman* owner)
    : BaseStaffState(owner, EStateType::STAFF_WORK), _repairman(owner) {}

void RepairmanWorkState::OnStay(const ObjectArray&) {
    SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    if (school && school->ReqairManIsWork() && _repairman->RepairCar()) _repairman->StartWork();
}
