// Gone: into the school centre's cache.
#include "simulation/students/STDOutSchoolState.h"

#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

void STDOutSchoolState::OnEnter(const ObjectArray&) {
    if (SchoolCenter* school = GameCtrl::Instance().SCHCenter()) school->DestoyStudent(Owner);
}
