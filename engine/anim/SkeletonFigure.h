// A skeletal figure in the scene: its data, the player of its animations, flip and sorting.
// Template fields: "figure" (asset path of its SkeletonData), "animationName" and "playTimes"
// (played when it wakes, if a name is given), "timeScale", "flipX", "flipY", "sortingMode",
// "sortingLayerName", "sortingOrder".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimationPlayer.h"
#include "engine/anim/SkeletonSortingMode.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"

namespace engine {

class SkeletonFigure : public RendererComponent {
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
    SkeletonSortingMode sortingMode() const { return sortingMode_; }
    void SetSortingMode(SkeletonSortingMode mode) { sortingMode_ = mode; }

    static constexpr auto EngineFieldList() {
        return std::tuple_cat(
            FieldsOf<RendererComponent>(),
            std::tuple{Field("figure", &SkeletonFigure::figurePath_),
                       Field("animationName", &SkeletonFigure::animationName_),
                       Field("playTimes", &SkeletonFigure::playTimes_),
                       Field("timeScale", &SkeletonFigure::timeScale_),
                       Field("flipX", &SkeletonFigure::flipX_), Field("flipY", &SkeletonFigure::flipY_),
                       Field("sortingMode", &SkeletonFigure::sortingMode_)});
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
    SkeletonSortingMode sortingMode_ = SkeletonSortingMode::ByOrder;
    SkeletonAnimationPlayer player_;
};

}  // namespace engine
