// Rotation tweens: Euler angles blended per axis (shorter way or whole difference), angles added about
// world or local axes, or a quaternion blend along the shorter arc.
#include "engine/tween/RotationTweener.h"

#include <cmath>

#include "engine/math/Quaternion.h"

namespace engine {

namespace {
// The angle in [-180, 180) that differs from `degrees` by whole turns.
float Wrap180(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

// Wraps each axis on its own, so 340 becomes -20 and 180 becomes -180.
glm::vec3 Wrap180(const glm::vec3& v) { return {Wrap180(v.x), Wrap180(v.y), Wrap180(v.z)}; }

// Each angle moved by whole turns into [0, 360).
glm::vec3 Wrap360(const glm::vec3& v) {
    auto one = [](float a) { return a - 360.0f * std::floor(a / 360.0f); };
    return {one(v.x), one(v.y), one(v.z)};
}

// Sums the wrapped per-axis differences, so whole turns add nothing: 350 against 10 counts as 20,
// not 340.
float Distance(const glm::vec3& triple, const glm::vec3& reference) {
    const glm::vec3 d = Wrap180(reference - triple);
    return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
}
}  // namespace

void RotationTweener::SetupEuler(InstanceId target, Getter get, Setter set, const glm::vec3& endDegrees,
                                 float duration, RotateMode mode) {
    SetTarget(target);
    get_ = get;
    set_ = set;
    byQuaternion_ = false;
    mode_ = mode;
    endEuler_ = endDegrees;
    SetDuration(duration);
}

// mode_ is left alone because Startup and Apply both return from their quaternion branch before
// reading it.
void RotationTweener::SetupQuaternion(InstanceId target, Getter get, Setter set, const glm::quat& end,
                                      float duration) {
    SetTarget(target);
    get_ = get;
    set_ = set;
    byQuaternion_ = true;
    endQuat_ = end;
    SetDuration(duration);
}

// Picks whichever of the two triples is closer to the reference, then shifts each angle by whole
// turns to within half a turn of it. With a reference of 350 and a picked angle of 10, the
// difference 340 wraps to -20 and the result is 370.
glm::vec3 RotationTweener::EulerNear(const glm::quat& rotation, const glm::vec3& reference) {
    const glm::vec3 first = Quaternion::EulerAngles(rotation);
    const glm::vec3 second{first.x + 180.0f, 180.0f - first.y, first.z + 180.0f};
    const glm::vec3 pick = Distance(first, reference) <= Distance(second, reference) ? first : second;
    return reference - Wrap180(reference - pick);
}

// Fixes the start rotation and the change that Apply scales, so later steps do not depend on what
// the object holds by then.
bool RotationTweener::Startup() {
    Object* obj = LiveTarget();
    if (!obj) return false;
    startQuat_ = get_(obj);
    if (byQuaternion_) return true;
    switch (mode_) {
        case RotateMode::Fast:
            // Starting near the end angles keeps each axis's change within half a turn: from 10 to
            // 350 the start reads 370 and the change is -20.
            startEuler_ = EulerNear(startQuat_, endEuler_);
            change_ = endEuler_ - startEuler_;
            break;
        case RotateMode::FastBeyond360:
            // The start reads in 0..360, so "to 360" from no rotation is one whole turn.
            startEuler_ = Wrap360(EulerNear(startQuat_, endEuler_));
            change_ = endEuler_ - startEuler_;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            // In the add modes the end angles are the amount to add, and startQuat_ serves as the
            // base, so startEuler_ is not needed.
            change_ = endEuler_;
            break;
    }
    return true;
}

bool RotationTweener::Apply(float eased, int loop) {
    Object* obj = LiveTarget();
    if (!obj) return false;
    if (byQuaternion_) {
        set_(obj, Quaternion::SlerpUnclamped(startQuat_, endQuat_, eased));
        return true;
    }
    // Incremental loops stack whole changes: with a change of 90, loop 2 at eased 0.5 gives 2.5 *
    // 90 = 225 degrees.
    const float progress = eased + (loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    const glm::vec3 angles = change_ * progress;
    switch (mode_) {
        // The order of the product sets the axes: the added rotation on the left turns about the
        // outer axes, on the right about the object's own.
        case RotateMode::WorldAxisAdd: set_(obj, Quaternion::Euler(angles) * startQuat_); break;
        case RotateMode::LocalAxisAdd: set_(obj, startQuat_ * Quaternion::Euler(angles)); break;
        default: set_(obj, Quaternion::Euler(startEuler_ + angles)); break;
    }
    return true;
}

// Returns both kinds of setup to their defaults, because each Setup method fills only the fields
// of its own kind.
void RotationTweener::ResetForReuse(const TweenSettings& defaults) {
    TweenCore::ResetForReuse(defaults);
    get_ = nullptr;
    set_ = nullptr;
    byQuaternion_ = false;
    mode_ = RotateMode::Fast;
    endEuler_ = startEuler_ = change_ = glm::vec3(0.0f);
    endQuat_ = startQuat_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
