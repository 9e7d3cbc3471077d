// The walk into the theory house along subject 1's entry path.
#include "simulation/students/STDBeforeSub1State.h"

#include "simulation/students/StudentPathWalk.h"

void STDBeforeSub1State::OnEnter(const ObjectArray& args) {
    mPointList = ParamAt<PathPoints>(args, 0, nullptr);
    Owner->SetSkelvaneAnimation(Student::DB_MOVE);
    Owner->DoSignInDrop();
    Owner->RequestDialogPop();
    mPointIndex = 0;
}

void STDBeforeSub1State::OnStay(const ObjectArray&) {
    if (StudentPathWalk::Step(Owner->transform(), mPointList, mPointIndex, StepLength())) return;
    Owner->ChangedState(EStateType::STD_SUBJECT_1);
}
