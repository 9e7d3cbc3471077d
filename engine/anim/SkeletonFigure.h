// A skeletal figure in the scene: its data, the player of its animations, flip and sorting.
// Template fields: "figure" (asset path of its SkeletonData), "animationName" and "playTimes"
// (played when it wakes, if a name is given), "timeScale", "flipX", "flipY", "sortingMode",
// "sortingLayerName", "sortingOrder".
#pragma once

#include <tuple>

#include "engine/anim/SkeletonPlayback.h"
#include "engine/anim/SkeletonSortingMode.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"

namespace engine {

class SkeletonFigure : public RendererComponent, public SkeletonPlayback {
public:
    SkeletonSortingMode sortingMode() const { return sortingMode_; }
    void SetSortingMode(SkeletonSortingMode mode) { sortingMode_ = mode; }

    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<RendererComponent>(), PlaybackFields(),
                              std::tuple{Field("sortingMode", &SkeletonFigure::sortingMode_)});
    }

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct FieldAccess;

    SkeletonSortingMode sortingMode_ = SkeletonSortingMode::ByOrder;
};

}  // namespace engine
