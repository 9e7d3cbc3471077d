// A skeletal figure drawn in the interface: an interface graphic with the same player, flip and
// sorting as the scene figure. Template fields: "figure", "animationName", "playTimes", "timeScale",
// "flipX", "flipY", "sortingLayerName", "sortingOrder".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimationPlayer.h"
#include "engine/core/SortingLayers.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UISkeletonFigure : public Graphic {
public:
    SkeletonAnimationPlayer& animation() { return player_; }
    const SkeletonAnimationPlayer& animation() const { return player_; }
    const std::shared_ptr<const SkeletonData>& data() const { return player_.data(); }
    void SetData(std::shared_ptr<const SkeletonData> data) { player_.SetData(std::move(data)); }
    const std::string& figurePath() const { return figurePath_; }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

    static constexpr auto EngineFieldList() {
        return std::tuple{Field("figure", &UISkeletonFigure::figurePath_),
                          Field("animationName", &UISkeletonFigure::animationName_),
                          Field("playTimes", &UISkeletonFigure::playTimes_),
                          Field("timeScale", &UISkeletonFigure::timeScale_),
                          Field("flipX", &UISkeletonFigure::flipX_),
                          Field("flipY", &UISkeletonFigure::flipY_),
                          Field("sortingLayerName", &UISkeletonFigure::sortingLayerName_),
                          Field("sortingOrder", &UISkeletonFigure::sortingOrder_)};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct FieldAccess;

    std::string figurePath_;
    std::string animationName_;
    int32_t playTimes_ = -1;
    float timeScale_ = 1.0f;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayerName_{SortingLayers::kDefaultName};
    int32_t sortingOrder_ = 0;
    SkeletonAnimationPlayer player_;
};

}  // namespace engine
