// The walk to the queue point: along z first, then along x, without overshooting.
#include "simulation/students/STDBornState.h"

#include <cmath>

#include "simulation/students/ReceptionCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {
constexpr float kArrive = 0.01f;
// Moves by at most step and lands exactly on the target: towards 1.5 with step 0.2, 1.0 becomes
// 1.2, while 1.4 becomes 1.5 and not 1.6.
float StepToward(float from, float to, float step) {
    const float d = to - from;
    return std::fabs(d) <= step ? to : from + (d > 0 ? step : -step);
}
bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fabs(a)); }
}  // namespace

void STDBornState::OnEnter(const ObjectArray&) {
    Student* student = Owner;
    student->transform().SetLocalScale(glm::vec3(1.0f));
    // Joining the line repoints it, which gives this student the queue point that OnStay walks to.
    if (ReceptionCenter* reception = GameCtrl::Instance().ReceCenter()) reception->EnterQueue(student);
    mFlipX = true;
    mIsFlipX = true;
    student->SetSkelvaneFlipX(true);
    student->SetSkelvaneAnimation(Student::DB_MOVE);
}

// Leaves x alone until z is within kArrive. Arrival is flagged by a call that finds both axes in
// place, so it comes one frame after the last step.
glm::vec3 STDBornState::StepTowardQueuePoint(const glm::vec3& current, const glm::vec3& target, float step) {
    if (std::fabs(current.z - target.z) > kArrive) return {current.x, current.y, StepToward(current.z, target.z, step)};
    if (std::fabs(current.x - target.x) > kArrive) return {StepToward(current.x, target.x, step), current.y, current.z};
    Owner->IsReceQueueCompleted = true;
    return current;
}

void STDBornState::ApplyFlip(const glm::vec3& current, const glm::vec3& next) {
    // No movement in x, as on the whole z leg, counts as flipped; walking towards smaller x is
    // what turns the figure round.
    mIsFlipX = NearlyEqual(next.x, current.x) || current.x < next.x;
    if (mIsFlipX == mFlipX) return;
    mFlipX = mIsFlipX;
    Owner->SetSkelvaneFlipX(mFlipX);
}

void STDBornState::OnStay(const ObjectArray&) {
    Student* student = Owner;
    if (student->IsReceQueueCompleted) return;
    const glm::vec3 current = student->transform().position();
    mTargetPos = StepTowardQueuePoint(current, student->ReceQueuePos(), StepLength());
    ApplyFlip(current, mTargetPos);
    student->transform().SetPosition(mTargetPos);
    // Passed just in the frame of arrival, because the check at the top returns in later ones; the
    // idle animation and the bubble are thus requested once per arrival.
    if (!student->IsReceQueueCompleted) return;
    student->SetSkelvaneAnimation(Student::DB_IDLE);
    if (!student->IsNotSuit()) student->RequestDialogPop();
}
