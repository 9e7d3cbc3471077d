// A skeletal figure drawn in the interface: an interface graphic with the same player, flip and
// sorting as the scene figure. Template fields: "figure", "animationName", "playTimes", "timeScale",
// "flipX", "flipY", "sortingLayerName", "sortingOrder".
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/anim/SkeletonPlayback.h"
#include "engine/core/SortingLayers.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UISkeletonFigure : public Graphic, public SkeletonPlayback {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

    static constexpr auto EngineFieldList() {
        // The graphic's own fields too: a figure's template makes it see-through ("color") and untouchable.
        return std::tuple_cat(FieldsOf<Graphic>(), PlaybackFields(),
                              std::tuple{Field("sortingLayerName", &UISkeletonFigure::sortingLayerName_),
                                         Field("sortingOrder", &UISkeletonFigure::sortingOrder_)});
    }

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct FieldAccess;

    std::string sortingLayerName_{SortingLayers::kDefaultName};
    int32_t sortingOrder_ = 0;
};

}  // namespace engine
