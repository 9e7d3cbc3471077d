// Plays the named animations of a skeletal figure: by name and count, at a time scale, with one
// completion callback. Owned by SkeletonFigure and UISkeletonFigure, which advance it every frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Delegate.h"

namespace engine {

class SkeletonAnimationPlayer {
public:
    // Called once when a counted play ends, with the animation's name. A callback bound to an engine
    // object that has gone is skipped.
    using CompleteCallback = Delegate<void(const std::string& animationName)>;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // A new figure stops what played.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // Plays `animationName` from its start, `playTimes` times: -1 takes the animation's own count,
    // 0 loops for ever. "" plays the figure's default animation. An unknown name (or no data)
    // changes nothing and answers false, with a warning.
    bool Play(std::string_view animationName, int playTimes = -1);
    // Halts where it is, without completion.
    void Stop();

    bool isPlaying() const { return playing_; }
    // The last counted play ran to its end.
    bool isCompleted() const { return completed_; }
    // "" before the first Play.
    const std::string& lastAnimationName() const { return name_; }
    float lastAnimationDuration() const { return duration_; }
    // The count of the current play (0: for ever).
    int playTimes() const { return playTimes_; }
    // Seconds into the current play-through, and how many play-throughs are done.
    float currentTime() const;
    int currentPlayTimes() const;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    void SetCompleteCallback(CompleteCallback callback) { onComplete_ = std::move(callback); }

    // Runs by `deltaTime` seconds × the time scale. The completion callback is the last thing it
    // does, so the callback may destroy the figure that owns this player.
    void Advance(float deltaTime);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string name_;
    float duration_ = 0.0f;
    int playTimes_ = 0;
    double time_ = 0.0;  // seconds since Play, scaled
    float timeScale_ = 1.0f;
    bool playing_ = false;
    bool completed_ = false;
    CompleteCallback onComplete_;
};

}  // namespace engine
