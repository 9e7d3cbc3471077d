// A teacher: its machine, its figure, the binding to a lesson, the saved accident and its gossip.
#include "simulation/staff/Teacher.h"

#include "simulation/cars/Car.h"
#include "simulation/staff/TCHRIdleState.h"
#include "simulation/staff/TCHRMove2CarState.h"
#include "simulation/staff/TCHRTeachingState.h"
#include "simulation/students/Student.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

// Builds a teacher's three-state machine, dresses its figure and keeps the car and student it is
// currently bound to. The binding is held in engine references and read back as raw pointers, so a
// caller has to test for null. An accident is stored with the id of the bound car, so UnitBinding
// has to come before SetAccidentPhase for that id to be recorded.
Car* Teacher::AttachCar() const { return mAttachCar.Get(); }
Student* Teacher::AttachStudent() const { return mAttachStudent.Get(); }

void Teacher::OnBorn() {
    Staff::OnBorn();
    mStateMachine = std::make_unique<StateMachine>(std::make_unique<TCHRIdleState>(this));
    mStateMachine->AddState(std::make_unique<TCHRMove2CarState>(this));
    mStateMachine->AddState(std::make_unique<TCHRTeachingState>(this));
    mStateType = EStateType::TCHR_IDLE;
}

void Teacher::SetModel(const std::string& path) {
    // An empty path falls back to the model in the config row; with no row the empty string itself
    // goes on to Dress.
    const std::string& wanted = path.empty() && mCfg ? mCfg->ModelPath : path;
    if (!mModelPath.empty() && mModelPath == wanted) return;
    mModelPath = wanted;
    Dress(wanted, SORTING_ORDER);
    SetSkelvaneAnimation(DB_IDLE);
    SetSkelvaneFlipX(true);
}

void Teacher::UnitBinding(Car* car, Student* student) {
    mAttachCar = car;
    mAttachStudent = student;
}

void Teacher::SetAccidentPhase(int32_t phase, const std::string& anim) {
    if (!mData) return;
    // With no car bound, the phase and animation are still saved and DriveCarId keeps its earlier
    // value.
    if (Car* car = AttachCar()) mData->DriveCarId = car->Id();
    mData->FailedPhase = phase;
    mData->FailedAnim = anim;
}

bool Teacher::IsAppointTeacher(int32_t type) const { return mData && mData->Type == type; }

void Teacher::RequestDialogPop() {
    if (mCfg == nullptr || mCfg->Gossips.empty()) return;
    IUIMain* main = UIMainLink::Get();
    if (main == nullptr || !main->RequestShowDialog(&transform(), EDialogType::TEACHER, false)) return;
    // Drawn after the main screen has granted the bubble, so a refused request uses up no random
    // number.
    const int32_t line = SimRandom::Instance().Range(0, static_cast<int32_t>(mCfg->Gossips.size()));
    main->SetDialogContent(&transform(), EDialogType::TEACHER, mCfg->Gossips[static_cast<size_t>(line)]);
}
