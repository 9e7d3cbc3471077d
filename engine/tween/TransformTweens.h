// Tween shortcuts of transforms: world and local position (or one axis), local scale (or one axis),
// world and local rotation, movement along a path, and position and scale shakes. Each tween's
// target is the transform: it dies with it.
#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

class TransformTweens {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static Tween Move(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMoveAxis(Transform* t, Axis axis, float end, float duration, bool snapping = false);

    static Tween Scale(Transform* t, const glm::vec3& end, float duration);
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
    static Tween ScaleAxis(Transform* t, Axis axis, float end, float duration);

    static Tween Rotate(Transform* t, const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const glm::vec3& endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateQuaternion(Transform* t, const glm::quat& end, float duration);

    // World-space movement from the current position through `points`.
    static Tween Path(Transform* t, std::span<const glm::vec3> points, float duration, PathType type = PathType::Linear,
                      PathMode mode = PathMode::Full3D, int resolution = 10);

    // Local position and local scale shakes.
    static Tween ShakePosition(Transform* t, float duration, const ShakeOptions& options);
    static Tween ShakeScale(Transform* t, float duration, const ShakeOptions& options);
};

}  // namespace engine
