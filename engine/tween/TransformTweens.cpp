// Transform shortcuts: accessors of the transform's values for the generic tweeners.
#include "engine/tween/TransformTweens.h"

#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Builds tweens that move, turn, scale or shake a Transform. The small functions here form getter
// and setter pairs that take a plain Object, so one generic tweener can drive any of these values.
// Position and scale go through Tweens::To; rotations, paths and shakes spawn their own tweener
// from the service, set it up with the transform's instance id and return a handle to it. The
// downcast is unchecked, so these accessors may only be paired with a target that is a Transform.
Transform* AsTransform(Object* obj) { return static_cast<Transform*>(obj); }

glm::vec3 GetPosition(Object* o) { return AsTransform(o)->position(); }
void SetPosition(Object* o, const glm::vec3& v) { AsTransform(o)->SetPosition(v); }
// A tween's getter and setter must work in the same space: reading world values and writing local
// ones would make a child jump whenever its parent is not at identity.
glm::vec3 GetLocalPosition(Object* o) { return AsTransform(o)->localPosition(); }
void SetLocalPosition(Object* o, const glm::vec3& v) { AsTransform(o)->SetLocalPosition(v); }
glm::vec3 GetLocalScale(Object* o) { return AsTransform(o)->localScale(); }
void SetLocalScale(Object* o, const glm::vec3& v) { AsTransform(o)->SetLocalScale(v); }
glm::quat GetRotation(Object* o) { return AsTransform(o)->rotation(); }
void SetRotation(Object* o, const glm::quat& q) { AsTransform(o)->SetRotation(q); }
glm::quat GetLocalRotation(Object* o) { return AsTransform(o)->localRotation(); }
void SetLocalRotation(Object* o, const glm::quat& q) { AsTransform(o)->SetLocalRotation(q); }

// One bit per axis, from the enum's values: X gives 1, Y gives 2, Z gives 4. Renumbering Axis
// would break both this and the indexing in WithAxis.
unsigned MaskOf(TransformTweens::Axis axis) { return 1u << static_cast<unsigned>(axis); }

glm::vec3 WithAxis(glm::vec3 v, TransformTweens::Axis axis, float value) {
    v[static_cast<int>(axis)] = value;
    return v;
}
}  // namespace

// Mask 7 is 1 + 2 + 4, the bits of all three axes.
Tween TransformTweens::Move(Transform* t, const glm::vec3& end, float duration, bool snapping) {
    return Tweens::To<glm::vec3>(t, GetPosition, SetPosition, end, duration, 7u, snapping);
}

Tween TransformTweens::LocalMove(Transform* t, const glm::vec3& end, float duration, bool snapping) {
    return Tweens::To<glm::vec3>(t, GetLocalPosition, SetLocalPosition, end, duration, 7u, snapping);
}

// The other two components of the target are the position at the time of this call, and only the
// chosen axis has its bit in the mask. With position (1, 2, 3), Y and end 9 the target is (1, 9,
// 3) and the mask 2.
Tween TransformTweens::LocalMoveAxis(Transform* t, Axis axis, float end, float duration, bool snapping) {
    const glm::vec3 target = WithAxis(t ? t->localPosition() : glm::vec3(0.0f), axis, end);
    return Tweens::To<glm::vec3>(t, GetLocalPosition, SetLocalPosition, target, duration, MaskOf(axis), snapping);
}

Tween TransformTweens::Scale(Transform* t, const glm::vec3& end, float duration) {
    return Tweens::To<glm::vec3>(t, GetLocalScale, SetLocalScale, end, duration);
}

// Same scheme as LocalMoveAxis; a null transform fills the other components with 1, the neutral
// scale, instead of 0.
Tween TransformTweens::ScaleAxis(Transform* t, Axis axis, float end, float duration) {
    const glm::vec3 target = WithAxis(t ? t->localScale() : glm::vec3(1.0f), axis, end);
    return Tweens::To<glm::vec3>(t, GetLocalScale, SetLocalScale, target, duration, MaskOf(axis));
}

// The angles are passed on in degrees, unconverted, together with the mode. A null transform gives
// target id 0, which stands for no target.
Tween TransformTweens::Rotate(Transform* t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    auto* tween = TweenService::Instance().Spawn<RotationTweener>();
    tween->SetupEuler(t ? t->GetInstanceID() : 0, GetRotation, SetRotation, endDegrees, duration, mode);
    return TweenHandle::Of(tween);
}

Tween TransformTweens::LocalRotate(Transform* t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    auto* tween = TweenService::Instance().Spawn<RotationTweener>();
    tween->SetupEuler(t ? t->GetInstanceID() : 0, GetLocalRotation, SetLocalRotation, endDegrees, duration, mode);
    return TweenHandle::Of(tween);
}

Tween TransformTweens::LocalRotateQuaternion(Transform* t, const glm::quat& end, float duration) {
    auto* tween = TweenService::Instance().Spawn<RotationTweener>();
    tween->SetupQuaternion(t ? t->GetInstanceID() : 0, GetLocalRotation, SetLocalRotation, end, duration);
    return TweenHandle::Of(tween);
}

// Drives the world position, unlike the shakes below, which work on local values.
Tween TransformTweens::Path(Transform* t, std::span<const glm::vec3> points, float duration, PathType type,
                            PathMode mode, int resolution) {
    auto* tween = TweenService::Instance().Spawn<PathTweener>();
    tween->Setup(t ? t->GetInstanceID() : 0, GetPosition, SetPosition, points, duration, type, mode, resolution);
    return TweenHandle::Of(tween);
}

// Works on the local position, so a parent that moves meanwhile still carries the shaken object
// along.
Tween TransformTweens::ShakePosition(Transform* t, float duration, const ShakeOptions& options) {
    auto* tween = TweenService::Instance().Spawn<ShakeTweener>();
    tween->Setup(t ? t->GetInstanceID() : 0, GetLocalPosition, SetLocalPosition, duration, options);
    return TweenHandle::Of(tween);
}

Tween TransformTweens::ShakeScale(Transform* t, float duration, const ShakeOptions& options) {
    auto* tween = TweenService::Instance().Spawn<ShakeTweener>();
    tween->Setup(t ? t->GetInstanceID() : 0, GetLocalScale, SetLocalScale, duration, options);
    return TweenHandle::Of(tween);
}

}  // namespace engine
