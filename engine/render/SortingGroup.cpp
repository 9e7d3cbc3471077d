// Sorting-group lookups over the parent chain.
#include "engine/render/SortingGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A disabled group counts as no group, so both walks below pass over it and go on to the parent.
SortingGroup* EnabledGroupOn(const SceneObject& obj) {
    SortingGroup* group = obj.GetComponent<SortingGroup>();
    return group && group->enabled() ? group : nullptr;
}
}  // namespace

SortingGroup* SortingGroup::Nearest(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (SortingGroup* group = EnabledGroupOn(*o)) return group;
    }
    return nullptr;
}

void SortingGroup::KeyChain(const SceneObject& obj, std::vector<SortingKey>& chain) {
    chain.clear();
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (SortingGroup* group = EnabledGroupOn(*o)) chain.push_back(group->key());
    }
    // The walk up collects the innermost key first; unreversed, an inner group's key would outrank
    // its outer group's: inner 5 in outer 1 must compare as {1, 5}.
    std::reverse(chain.begin(), chain.end());
}

}  // namespace engine
