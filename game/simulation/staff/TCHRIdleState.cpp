// The idle teacher's stroll: walk, wait 2 s of real time, pick the next point; a bubble every second.
#include "simulation/staff/TCHRIdleState.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Moves an idle teacher between random points with a wait at each one. OnEnter makes the teacher's
// own position the target, so the first stay begins with a wait; OnStay then walks, waits or picks
// the next point, while a separate timer asks for speech bubbles.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= step || distance == 0.0f) return to;
    return from + delta / distance * step;
}
// The tolerance grows with the coordinate: at x = 200 it is 0.002.
bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fabs(a)); }
}  // namespace

void TCHRIdleState::OnEnter(const ObjectArray&) {
    Teacher* teacher = Owner;
    mTargetPos = teacher->transform().position();
    teacher->transform().SetLocalScale(glm::vec3(1.0f));
    mDialogTimer = TALK_INTERVAL;
    mIdleTime = IDLE_TIME;
    mIsFlipX = true;
    mFlipX = true;
    teacher->SetSkelvaneFlipX(true);
}

void TCHRIdleState::OnStay(const ObjectArray&) {
    SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    if (school == nullptr) return;
    const float dt = engine::Time::deltaTime();
    mDialogTimer -= dt;
    if (mDialogTimer <= 0.0f) {
        mDialogTimer = TALK_INTERVAL;
        Owner->RequestDialogPop();
    }
    if (glm::distance(Owner->transform().position(), mTargetPos) > ARRIVE_DISTANCE) {
        WalkToTarget();
    } else if (mIdleTime > 0.0f) {
        Owner->SetSkelvaneAnimation(Staff::DB_IDLE);
        mIdleTime -= dt;
    } else {
        // The walk clip is set here once, as WalkToTarget only moves and turns the figure.
        Owner->SetSkelvaneAnimation(Staff::DB_MOVE);
        mTargetPos = school->GetTeacherRandomPos(Owner->transform().position(), NEXT_TARGET_DISTANCE);
        mIdleTime = IDLE_TIME;
    }
}

void TCHRIdleState::WalkToTarget() {
    const glm::vec3 current = Owner->transform().position();
    mNextPos = MoveTowards(current, mTargetPos, StepLength());
    // A step straight up or down counts as facing right, the same side OnEnter starts with.
    mIsFlipX = NearlyEqual(mNextPos.x, current.x) || mNextPos.x > current.x;
    if (mIsFlipX != mFlipX) {
        mFlipX = mIsFlipX;
        Owner->SetSkelvaneFlipX(mFlipX);
    }
    Owner->transform().SetPosition(mNextPos);
}
