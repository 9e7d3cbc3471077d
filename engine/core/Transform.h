// Position, rotation and scale of a scene object relative to its parent (Y up, angles in degrees).
// World values are cached: a change of a local value (or of the parent) marks the subtree dirty, and a
// world read recomputes only the dirty chain up to the nearest clean ancestor, with the same formulas.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() : Transform(false) {}

    virtual glm::vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const { return Clean().worldRotation_; }
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const { return Clean().worldScale_; }

    glm::mat4 localMatrix() const { return MatrixAt(localPosition()); }
    glm::mat4 localToWorldMatrix() const { return Clean().world_; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);

    // Parent transform, or nullptr at the root.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void ResetLocal();

    bool isRect() const { return isRect_; }
    // Changes whenever a world value of this transform may have changed (its own values or an
    // ancestor's): equal versions mean equal world values, rectangle included.
    uint32_t worldVersion() const { return Clean().version_; }
    // The scene object moved to another parent: every cached world value below it is stale.
    void OnParentChanged() { MarkHierarchyDirty(); }

protected:
    explicit Transform(bool isRect) : isRect_(isRect) {}

    bool TakesPartInFrame() const override { return false; }

    // Marks this transform and its subtree dirty. A dirty transform's descendants are all dirty (a
    // transform is cleaned only after its parent), so the walk stops at one that already is.
    void MarkHierarchyDirty();
    // Recomputes the values that depend on the parent's rectangle (rectangle transforms), during a
    // refresh whose parent is already clean; then the local position without cleaning.
    virtual void RefreshLocalLayout() const {}
    virtual glm::vec3 LayoutPosition() const { return localPosition_; }
    glm::mat4 MatrixAt(const glm::vec3& position) const;
    // This transform with its caches up to date.
    const Transform& Clean() const {
        if (dirty_) Refresh();
        return *this;
    }
    bool dirty() const { return dirty_; }

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

private:
    void Refresh() const;

    bool isRect_;
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

}  // namespace engine
