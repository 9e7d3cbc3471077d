// Shared stacks of the scene-tree walks.
#include "engine/core/TreeWalk.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<InstanceId>& TreeWalk::Ids() {
    static std::vector<InstanceId> ids;
    return ids;
}

// A busy node cannot be freed (DestroyImmediate refuses it), so the raw pointers stay valid.
std::vector<const SceneObject*>& TreeWalk::BusyNodes() {
    static std::vector<const SceneObject*> nodes;
    return nodes;
}

TreeWalk::Busy::Busy(const SceneObject* node) { BusyNodes().push_back(node); }

TreeWalk::Busy::~Busy() { BusyNodes().pop_back(); }

bool TreeWalk::IsBusyWithin(const SceneObject* node) {
    const auto& nodes = BusyNodes();
    return std::any_of(nodes.begin(), nodes.end(),
                       [node](const SceneObject* busy) { return busy->IsChildOf(node); });
}

}  // namespace engine
