// Rotation helpers on glm quaternions, in degrees and in the engine's axis conventions (Y up, +Z
// forward): Euler angles, look rotations, clamped interpolation, angles between rotations.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Quaternion {
    static glm::quat Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

    // Rotation by Euler angles in degrees: about X first, then Y, then Z (fixed axes) — the order
    // Transform::SetLocalEulerAngles uses, so Euler(e) is exactly the rotation that call sets.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    // Degrees of `q` in the same convention (as Transform::localEulerAngles reads them).
    static glm::vec3 EulerAngles(const glm::quat& q);

    // Rotation of `degrees` about `axis`; the identity for a zero axis.
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);

    // The rotation that turns +Z toward `forward` and keeps +Y as close to `up` as it can. A zero
    // forward gives the identity; a forward parallel to `up` picks another up instead of failing.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Interpolation from a (t = 0) to b (t = 1) along the shorter way, t clamped to 0..1, the
    // result normalised. Lerp blends the components, Slerp moves at constant angular speed.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

    // The angle in degrees (0..180) needed to turn a into b.
    static float Angle(const glm::quat& a, const glm::quat& b);
    // From `from` toward `to` by at most maxDegrees (never past `to`).
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
};

}  // namespace engine
