// World transforms, cached behind a dirty flag and computed from the parent's cached values with the
// formulas of a walk up the parents, so cached and uncached results are the same bits.
#include "engine/core/Transform.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Turns local position, rotation and scale into world values on demand. Setters store a local
// value and mark the subtree dirty; the next world read refreshes the parent chain first, then
// this transform. World setters convert through the parent and end in the local setters, so every
// change takes the same path. Setting a value with identical bits is ignored and leaves the caches
// valid.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    MarkHierarchyDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    MarkHierarchyDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    MarkHierarchyDirty();
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

// Points are scaled first, then rotated, then moved, as the matrices apply from right to left.
glm::mat4 Transform::MatrixAt(const glm::vec3& position) const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// The flag is set before descending, and a transform without a scene object has no children to
// visit.
void Transform::MarkHierarchyDirty() {
    if (dirty_) return;
    dirty_ = true;
    const SceneObject* obj = sceneObject();
    if (!obj) return;
    for (size_t i = 0; i < obj->childCount(); ++i) obj->GetChild(i)->transform().MarkHierarchyDirty();
}

// The parent is cleaned first because its cached members are read directly below. The layout hook
// comes before LayoutPosition, whose result may depend on it.
void Transform::Refresh() const {
    const Transform* p = parent();
    if (p) p->Clean();
    RefreshLocalLayout();
    const glm::mat4 local = MatrixAt(LayoutPosition());
    world_ = p ? p->world_ * local : local;
    worldRotation_ = p ? p->worldRotation_ * localRotation_ : localRotation_;
    // Scale multiplies per axis and ignores rotation: a parent of 2 and a local 3 give 6.
    worldScale_ = p ? p->worldScale_ * localScale_ : localScale_;
    dirty_ = false;
    ++version_;
}

// Needs only the parent's matrix, so this transform's own cache may stay dirty.
glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition(), 1.0f)) : localPosition();
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// World rotation is parent times local, so the parent's inverse goes on the left to recover the
// local part.
void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

// Multiplying on the right turns the object about its own axes rather than its parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

// The hierarchy belongs to the scene objects, so the move is passed on to them; this transform
// must already have an owner.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    sceneObject()->SetParent(newParent ? newParent->sceneObject() : nullptr, worldPositionStays);
}

void Transform::ResetLocal() {
    SetLocalPosition(glm::vec3(0.0f));
    SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetLocalScale(glm::vec3(1.0f));
}

}  // namespace engine
