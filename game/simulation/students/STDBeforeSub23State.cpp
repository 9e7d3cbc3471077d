// The walk from the theory house to the car; the car hears when the student is in place.
#include "simulation/students/STDBeforeSub23State.h"

#include "simulation/cars/Car.h"
#include "simulation/students/StudentPathWalk.h"

void STDBeforeSub23State::OnEnter(const ObjectArray& args) {
    Student* student = Owner;
    mPointList = ParamAt<PathPoints>(args, 0, nullptr);
    if (mPointList && !mPointList->empty()) student->transform().SetPosition(mPointList->front());
    student->transform().SetLocalScale(glm::vec3(1.0f));
    mPointIndex = 0;
    student->SetSkelvaneFlipX(true);
    student->SetSkelvaneAnimation(Student::DB_MOVE);
    mIsCompleted = false;
    if (Car* car = student->AttachCar()) car->StudentReady(false);
}

void STDBeforeSub23State::OnStay(const ObjectArray&) {
    if (StudentPathWalk::Step(Owner->transform(), mPointList, mPointIndex, StepLength())) return;
    if (mIsCompleted) return;
    mIsCompleted = true;
    if (Car* car = Owner->AttachCar()) car->StudentReady(true);
}
