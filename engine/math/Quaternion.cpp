// Rotation helpers: thin, careful wrappers over glm that never divide by a zero length.
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

glm::quat Normalized(const glm::quat& q) {
    const float len = glm::length(q);
    return len > kEpsilon ? q / len : Quaternion::Identity();
}

// b flipped into a's hemisphere, so blends take the shorter way round.
glm::quat NearSide(const glm::quat& a, const glm::quat& b) {
    return glm::dot(a, b) < 0.0f ? -b : b;
}

}  // namespace

glm::quat Quaternion::Euler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

glm::vec3 Quaternion::EulerAngles(const glm::quat& q) {
    return glm::degrees(glm::eulerAngles(q));
}

glm::quat Quaternion::AngleAxis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    if (len <= kEpsilon) return Identity();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat Quaternion::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len <= kEpsilon) return Identity();
    const glm::vec3 f = forward / len;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) <= kEpsilon) {
        // Looking along `up`: any up at right angles will do; take the one nearest the Z axis.
        const glm::vec3 alt = std::fabs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        right = glm::cross(alt, f);
    }
    right = glm::normalize(right);
    const glm::vec3 realUp = glm::cross(f, right);
    const glm::mat3 basis(right, realUp, f);  // columns: where X, Y and Z go
    return Normalized(glm::quat_cast(basis));
}

glm::quat Quaternion::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat nb = NearSide(a, b);
    return Normalized(a * (1.0f - t) + nb * t);
}

glm::quat Quaternion::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat Quaternion::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat na = Normalized(a);
    const glm::quat nb = NearSide(na, Normalized(b));
    const float cosTheta = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    if (cosTheta > 1.0f - kEpsilon) return Normalized(na * (1.0f - t) + nb * t);  // nearly equal
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    return Normalized(na * (std::sin((1.0f - t) * theta) / s) + nb * (std::sin(t * theta) / s));
}

float Quaternion::Angle(const glm::quat& a, const glm::quat& b) {
    const float d = std::fabs(glm::dot(Normalized(a), Normalized(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

glm::quat Quaternion::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= kEpsilon) return Normalized(to);
    return SlerpUnclamped(from, to, std::min(1.0f, std::max(0.0f, maxDegrees) / angle));
}

}  // namespace engine
