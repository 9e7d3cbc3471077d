// Deep copy of a live scene object (engine-internal; use Instantiate): name, active flags, layer,
// transform, and every registered component with its declared field values. References into the
// copied subtree are pointed at the copies; references elsewhere are kept. Components of
// unregistered types are left out, with a warning. Awake and OnEnable run once the copy is whole.
#pragma once

#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/serial/RefRemap.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
struct ComponentType;

class ObjectCloner {
public:
    SceneObject* Clone(SceneObject& original, SceneObject* parent);

private:
    void CopyNode(const SceneObject& from, SceneObject& to);
    void CopyComponents(const SceneObject& from, SceneObject& to);
    static void CopyTransform(const Transform& from, Transform& to);

    IdRemap remap_;
    std::vector<std::pair<const ComponentType*, Component*>> copies_;
    std::unordered_set<std::type_index> warned_;
};

}  // namespace engine
