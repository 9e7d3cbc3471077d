// Riding in the car, hidden, on the roster of the road lessons.
#include "simulation/students/STDOnSub23State.h"

#include "simulation/cars/Subject23Center.h"
#include "simulation/world/GameCtrl.h"

void STDOnSub23State::OnEnter(const ObjectArray&) {
    Owner->transform().SetLocalScale(glm::vec3(0.0f));
    if (Subject23Center* sub23 = GameCtrl::Instance().Sub23Center()) sub23->EnterQueue(Owner);
}
