// The ray the girl shoots at a car that moves under the red light: three lines from her to the car,
// the laser and blast sounds, and after 1.5 seconds the completion; then back to its pool.
// The lines are thin images stretched and turned toward the target.
#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/Task.h"

class WoodenRay : public PBehaviour {
public:
    static constexpr float TWEEN_TIME = 1.5f;
    static constexpr float kBlastAt = 1.3f;

    void Play(engine::RectTransform* root, glm::vec2 localPosOffset, engine::RectTransform* target,
              std::function<void()> completed);
    bool IsBombed() const { return mIsBombed; }

    // The world centre of a rectangle: its parent's transform of the rectangle's centre.
    static glm::vec3 CenterWorldPosition(const engine::RectTransform& rect);

private:
    engine::Routine RayRoutine();
    void AimLines();

    std::array<engine::Ref<engine::RectTransform>, 3> mLines;
    engine::Ref<engine::RectTransform> mTarget;
    std::function<void()> mOnCompleted;
    bool mIsBombed = false;
    TaskPtr mTask;
};
