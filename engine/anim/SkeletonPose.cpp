// Pose evaluation: keys sampled linearly, bones composed parent first, slots placed on their bones.
#include "engine/anim/SkeletonPose.h"

#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Builds the pose in three passes: keys are sampled into per-bone buffers, each bone's local
// matrix is multiplied onto its parent's, and each slot's onto its bone's. Every pass reads what
// the one before it wrote, so their order is fixed. Affine fills its matrix column by column and
// applies scale first, then the turn, then the move.
glm::mat3 Affine(glm::vec2 position, float degrees, glm::vec2 scale) {
    const float c = glm::cos(glm::radians(degrees)), s = glm::sin(glm::radians(degrees));
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, position.x, position.y, 1.0f);
}

// The value part of keys (time first) at `time`: held outside the keys, linear between them.
template <class Key>
Key Sample(const std::vector<Key>& keys, float time) {
    // Reads the first key unasked, so the list must not be empty; Evaluate skips empty ones.
    if (time <= keys.front().x) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (time > b.x) continue;
        const Key& a = keys[i - 1];
        const float span = b.x - a.x;
        // With keys (0.6, 3) and (1.2, 0), time 0.9 is halfway and gives 1.5.
        return span > 0.0f ? a + (b - a) * ((time - a.x) / span) : b;
    }
    return keys.back();
}

}  // namespace

void SkeletonPose::Evaluate(const SkeletonData& data, const SkeletonAnimationData* animation, float time) {
    const size_t count = data.bones().size();
    // These neutral values leave a bone without keys at rest, and assigning them wipes the
    // previous evaluation.
    moved_.assign(count, glm::vec2(0.0f));
    turned_.assign(count, 0.0f);
    stretched_.assign(count, glm::vec2(1.0f));
    if (animation) {
        for (const SkeletonBoneTimeline& t : animation->bones) {
            const auto bone = static_cast<size_t>(t.boneIndex);
            if (!t.rotate.empty()) turned_[bone] = Sample(t.rotate, time).y;
            if (!t.translate.empty()) {
                const glm::vec3 k = Sample(t.translate, time);
                moved_[bone] = {k.y, k.z};
            }
            if (!t.scale.empty()) {
                const glm::vec3 k = Sample(t.scale, time);
                stretched_[bone] = {k.y, k.z};
            }
        }
    }
    bones_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const SkeletonBoneData& b = data.bones()[i];
        // Keys are relative to the rest pose: a bone resting at 10 degrees with a key of 3 stands
        // at 13, while scales multiply.
        const glm::mat3 local = Affine(b.position + moved_[i], b.rotation + turned_[i], b.scale * stretched_[i]);
        // The parent's matrix is already final here because bones() lists parents first; a
        // negative index marks a root.
        bones_[i] = b.parentIndex < 0 ? local : bones_[static_cast<size_t>(b.parentIndex)] * local;
    }
    slots_.resize(data.slots().size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonSlotData& s = data.slots()[i];
        slots_[i] = bones_[static_cast<size_t>(s.boneIndex)] * Affine(s.offset, s.rotation, s.scale);
    }
}

}  // namespace engine
