// One speech-bubble slot of DialogueCenter: the speaker kind it serves, its stage and timer, and the
// transform its bubble follows.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "simulation/world/IUIMain.h"

enum class EDialogStage : int32_t { WAITING = 1, SHOWING = 2, CDING = 3 };

struct DialogueNode {
    EDialogType NodeType = EDialogType::None;
    EDialogStage NodeStage = EDialogStage::WAITING;
    float Timer = 0.0f;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> LastTarget;
    glm::vec3 Offset{0.0f};
    bool IsNeedCheckLast = true;
};
