// Studying theory: the study time runs at the game speed.
#include "simulation/students/STDOnSub1State.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "simulation/students/Subject1Center.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/UIMainLink.h"

// Hides the student by scaling it to zero, enters it in subject 1's study queue and runs its study
// time down at the game speed. When the time is up, Complete moves it to the ready queue, and
// mCompleted keeps later frames from doing so again.
void STDOnSub1State::OnEnter(const ObjectArray& args) {
    Student* student = Owner;
    student->transform().SetLocalScale(glm::vec3(0.0f));
    if (Subject1Center* sub1 = GameCtrl::Instance().Sub1Center()) sub1->EnterOnStudyQueue(student);
    // Without an argument the configured time applies; the start-up students who count as finished
    // pass 0 and complete within this very call.
    mStudyTime = ParamAt<float>(args, 0, GameConst::COMPLETED_SUB1_TIME());
    if (IUIMain* main = UIMainLink::Get()) main->CancelDialog(EDialogType::STUDENT, &student->transform());
    // Has to precede the test below, since Complete sets the flag.
    mCompleted = false;
    if (mStudyTime <= 0.0f) Complete();
}

void STDOnSub1State::OnStay(const ObjectArray&) {
    if (mCompleted) return;
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    mStudyTime -= engine::Time::deltaTime() * (runtime ? runtime->GameSpeed : 1.0f);
    if (mStudyTime <= 0.0f) Complete();
}

void STDOnSub1State::Complete() {
    mCompleted = true;
    if (Subject1Center* sub1 = GameCtrl::Instance().Sub1Center()) sub1->EnterBeReadyQueue(Owner);
}
