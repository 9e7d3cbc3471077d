// Base of the components the scene draws (particle systems, skeletal figures, sprites): the sorting
// layer they are drawn in, by name, and their order inside it (higher draws later, on top).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/render/SortingKey.h"
#include "engine/serial/Fields.h"

namespace engine {

class RendererComponent : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
    // Unknown layer names sort as "Default" (see SortingLayers).
    SortingKey sortingKey() const { return SortingKey::Of(sortingLayerName_, sortingOrder_); }

    // Template fields "sortingLayerName" and "sortingOrder"; derived renderers list theirs after these.
    static constexpr auto EngineFieldList() {
        return std::tuple{Field("sortingLayerName", &RendererComponent::sortingLayerName_),
                          Field("sortingOrder", &RendererComponent::sortingOrder_)};
    }

protected:
    RendererComponent() = default;

private:
    friend struct FieldAccess;

    std::string sortingLayerName_{SortingLayers::kDefaultName};
    int32_t sortingOrder_ = 0;
};

}  // namespace engine
