// What the scene and the interface skeletal figures share: the figure's data, the player of its
// animations, flip, and the template fields that set them up. Each figure inherits it beside its
// component base and lists PlaybackFields() among its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/SkeletonAnimationPlayer.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/serial/Fields.h"

namespace engine {

class SkeletonPlayback {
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

    // The pictures of the data's slots, in draw order (null where none was found): looked up once per
    // data through SkeletonSprites, so drawing a figure again finds them without a search.
    const std::vector<std::shared_ptr<Sprite>>& slotSprites() const;
    // The pose of the playing animation at its current time (the rest pose when nothing plays),
    // evaluated into buffers this figure keeps.
    const SkeletonPose& CurrentPose() const;

protected:
    // "figure" (asset path of its SkeletonData), "animationName" and "playTimes" (played on wake-up,
    // if a name is given), "timeScale", "flipX", "flipY".
    static constexpr auto PlaybackFields() {
        return std::tuple{Field("figure", &SkeletonPlayback::figurePath_),
                          Field("animationName", &SkeletonPlayback::animationName_),
                          Field("playTimes", &SkeletonPlayback::playTimes_),
                          Field("timeScale", &SkeletonPlayback::timeScale_),
                          Field("flipX", &SkeletonPlayback::flipX_), Field("flipY", &SkeletonPlayback::flipY_)};
    }

    // Loads the data the template names (a missing file leaves none; Resources has already warned),
    // seeds the time scale and plays the named animation.
    void WakePlayback();
    void AdvancePlayback(float seconds) { player_.Advance(seconds); }

private:
    std::string figurePath_;
    std::string animationName_;
    int32_t playTimes_ = -1;
    float timeScale_ = 1.0f;
    bool flipX_ = false;
    bool flipY_ = false;
    SkeletonAnimationPlayer player_;
    mutable std::vector<std::shared_ptr<Sprite>> slotSprites_;
    mutable std::shared_ptr<const SkeletonData> spritesOf_;
    mutable SkeletonPose pose_;
};

}  // namespace engine
