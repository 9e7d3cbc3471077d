// The teacher rides in the car, hidden.
#include "simulation/staff/TCHRTeachingState.h"

#include "simulation/world/UIMainLink.h"

void TCHRTeachingState::OnEnter(const ObjectArray&) {
    Teacher* teacher = Owner;
    if (IUIMain* main = UIMainLink::Get()) main->CancelDialog(EDialogType::TEACHER, &teacher->transform());
    teacher->transform().SetLocalScale(glm::vec3(0.0f));
}
