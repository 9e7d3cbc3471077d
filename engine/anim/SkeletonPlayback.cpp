// The wake-up, the pictures and the pose both kinds of skeletal figure share.
#include "engine/anim/SkeletonPlayback.h"

#include "engine/anim/SkeletonSprites.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

void SkeletonPlayback::WakePlayback() {
    player_.SetTimeScale(timeScale_);
    if (!player_.data() && !figurePath_.empty()) player_.SetData(Resources::Load<SkeletonData>(figurePath_));
    if (!animationName_.empty() && player_.data()) player_.Play(animationName_, playTimes_);
}

const std::vector<std::shared_ptr<Sprite>>& SkeletonPlayback::slotSprites() const {
    const std::shared_ptr<const SkeletonData>& data = player_.data();
    if (data == spritesOf_) return slotSprites_;
    spritesOf_ = data;  // held, so a later figure cannot take its address
    slotSprites_.clear();
    if (!data) return slotSprites_;
    for (const SkeletonSlotData& slot : data->slots()) {
        slotSprites_.push_back(SkeletonSprites::Resolve(slot.sprite));
        if (!slotSprites_.back() && SkeletonSprites::HasResolver())
            Log::Warning(data->path() + ": slot \"" + slot.name + "\" has no picture \"" + slot.sprite + "\"");
    }
    return slotSprites_;
}

// A counted play that has ended holds its last frame; a stopped one holds where it stopped.
const SkeletonPose& SkeletonPlayback::CurrentPose() const {
    const SkeletonData* data = player_.data().get();
    if (!data) return pose_;
    const std::string& name = player_.lastAnimationName();
    const SkeletonAnimationData* anim = name.empty() ? data->defaultAnimation() : data->FindAnimation(name);
    pose_.Evaluate(*data, anim, name.empty() ? 0.0f : player_.currentTime());
    return pose_;
}

}  // namespace engine
