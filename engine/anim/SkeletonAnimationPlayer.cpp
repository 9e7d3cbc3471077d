// Skeletal animation timing: counted and endless plays, completion once at the end.
#include "engine/anim/SkeletonAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// Keeps one scaled clock, time_, counted from the last Play, and derives progress from it: the
// remainder by duration_ is the place in the play-through, the quotient the number done. Play
// copies the name, length and count out of the data, so the later calls work without data_.
// Advance moves the clock and closes a counted play.
void SkeletonAnimationPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    playing_ = false;
    completed_ = false;
    time_ = 0.0;
}

bool SkeletonAnimationPlayer::Play(std::string_view animationName, int playTimes) {
    if (!data_) {
        Log::Warning("skeletal figure without data cannot play \"" + std::string(animationName) + "\"");
        return false;
    }
    const SkeletonAnimationData* anim =
        animationName.empty() ? data_->defaultAnimation() : data_->FindAnimation(animationName);
    if (anim == nullptr) {
        Log::Warning("skeletal figure \"" + data_->name() + "\" has no animation \"" +
                     std::string(animationName) + "\"");
        return false;
    }
    name_ = anim->name;
    duration_ = anim->duration;
    playTimes_ = playTimes < 0 ? anim->playTimes : playTimes;
    time_ = 0.0;
    playing_ = true;
    completed_ = false;
    return true;
}

void SkeletonAnimationPlayer::Stop() {
    playing_ = false;
}

float SkeletonAnimationPlayer::currentTime() const {
    if (duration_ <= 0.0f) return 0.0f;
    // At completion time_ is a whole multiple of duration_, whose remainder would be 0, so the
    // full length is answered to hold the end pose.
    if (completed_) return duration_;
    return static_cast<float>(std::fmod(time_, static_cast<double>(duration_)));
}

int SkeletonAnimationPlayer::currentPlayTimes() const {
    if (completed_) return playTimes_;
    if (duration_ <= 0.0f) return 0;
    return static_cast<int>(std::floor(time_ / duration_));
}

void SkeletonAnimationPlayer::Advance(float deltaTime) {
    if (!playing_) return;
    const double step = static_cast<double>(deltaTime) * timeScale_;
    if (step > 0.0) time_ += step;
    // With a duration of 2 and a count of 3 the play ends once time_ reaches 6; a counted play of
    // zero length ends at the first Advance.
    if (playTimes_ <= 0 || time_ < static_cast<double>(duration_) * playTimes_) return;
    time_ = static_cast<double>(duration_) * playTimes_;
    playing_ = false;
    completed_ = true;
    // Copies, because the callback may destroy this player or call Play, which overwrites name_.
    const CompleteCallback callback = onComplete_;
    const std::string finished = name_;
    callback.InvokeIfAlive(finished);
}

}  // namespace engine
