// The walk of a called teacher to its car's meeting point.
#include "simulation/staff/TCHRMove2CarState.h"

#include <cmath>

#include "simulation/cars/Car.h"

// Walks a teacher to the point given as first argument and reports to the attached car. The car is
// told "not ready" on entry and "ready" once on arrival. Without an argument the target is the
// teacher's own position, so the first stay already arrives.
void TCHRMove2CarState::OnEnter(const ObjectArray& args) {
    Teacher* teacher = Owner;
    mTargetPos = ParamAt<glm::vec3>(args, 0, teacher->transform().position());
    if (Car* car = teacher->AttachCar()) car->TeacherReady(false);
    mIsCompleted = false;
    const float x = teacher->transform().position().x;
    const bool sameX = std::fabs(x - mTargetPos.x) <= 1e-5f * std::fmax(1.0f, std::fabs(x));
    teacher->SetSkelvaneFlipX(sameX || x < mTargetPos.x);
    teacher->SetSkelvaneAnimation(Staff::DB_MOVE);
}

void TCHRMove2CarState::OnStay(const ObjectArray&) {
    if (mIsCompleted) return;
    Teacher* teacher = Owner;
    const glm::vec3 current = teacher->transform().position();
    const glm::vec3 delta = mTargetPos - current;
    const float distance = glm::length(delta);
    if (distance <= ARRIVE_DISTANCE) {
        mIsCompleted = true;
        if (Car* car = teacher->AttachCar()) car->TeacherReady(true);
        return;
    }
    const float step = StepLength();
    // The last step lands on the target: with 0.3 left and a step of 0.5 it does not overshoot.
    teacher->transform().SetPosition(distance <= step ? mTargetPos : current + delta / distance * step);
}
