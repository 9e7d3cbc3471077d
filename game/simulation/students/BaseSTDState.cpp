// The step length shared by the student's walks.
#include "simulation/students/BaseSTDState.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"

float BaseSTDState::StepLength() {
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    const float speed = runtime ? runtime->GameSpeed : 1.0f;
    return GameConst::STUDENT_MOVE_SPEED() * speed * engine::Time::deltaTime();
}
