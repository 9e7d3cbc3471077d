// Sorting group: the drawn things below it sort as one block at the group's key, and among themselves
// by their own keys. Groups nest: an inner group is one block inside its outer group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingKey.h"
#include "engine/serial/Fields.h"

namespace engine {

class SceneObject;

class SortingGroup : public Component {
public:
    std::string sortingLayerName{SortingLayers::kDefaultName};
    int32_t sortingOrder = 0;

    SortingKey key() const { return SortingKey::Of(sortingLayerName, sortingOrder); }
    int32_t sortingLayerID() const { return SortingLayers::NameToId(sortingLayerName); }

    // The enabled group on `obj` or its nearest ancestor that has one; nullptr when none.
    static SortingGroup* Nearest(const SceneObject& obj);

    // Replaces `chain` with the keys of the enabled groups over `obj` (its own included), outermost
    // first. A renderer appends its own key; chains compare lexicographically (a shorter chain that is
    // a prefix of a longer one draws first). `chain` is reused to spare allocations per frame.
    static void KeyChain(const SceneObject& obj, std::vector<SortingKey>& chain);

    ENGINE_FIELDS_INSIDE(SortingGroup, sortingLayerName, sortingOrder)
};

}  // namespace engine
