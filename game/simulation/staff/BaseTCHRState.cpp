// The step length shared by the teacher's walks.
#include "simulation/staff/BaseTCHRState.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"

float BaseTCHRState::StepLength() {
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    const float speed = runtime ? runtime->GameSpeed : 1.0f;
    return GameConst::TEACHER_MOVE_SPEED() * speed * engine::Time::deltaTime();
}
