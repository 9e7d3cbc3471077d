// A skeletal figure's data: its bones, the pictures they carry, and its named animations with their
// lengths, default play counts and bone keys. Loaded by Resources::Load<SkeletonData>("Skelvane/role_1")
// from "Skelvane/role_1.ske.json", next to the figure's template "Skelvane/role_1.json":
//   {"name": "role_1", "defaultAnimation": "idle",     // defaults: the file name, the first animation
//    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "position": [0, 0.4]}],
//    "slots": [{"name": "shirt", "bone": "body", "sprite": "Figures$shirt", "offset": [0, 0.2],
//               "color": "#3C7DD9", "order": 2}],
//    "animations": [{"name": "idle", "duration": 1.2, "playTimes": 0,
//                    "bones": [{"bone": "body", "rotate": [[0, 0], [0.6, 3], [1.2, 0]]}]}]}
// Bad parts are dropped, each with a warning naming the file: an animation without a name, with a
// negative duration or a repeated name; a bone without a name, repeated, or whose parent is not listed
// before it; a slot on an unknown bone or whose sprite is not "Atlas$name"; keys of an unknown bone,
// and keys out of time order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimationData.h"
#include "engine/anim/SkeletonBoneData.h"
#include "engine/anim/SkeletonSlotData.h"
#include "engine/resources/Asset.h"
#include "engine/serial/Json.h"

namespace engine {

class SkeletonData : public Asset {
public:
    // The parts of a figure as read from its file, before they are checked.
    struct Parts {
        std::vector<SkeletonBoneData> bones;
        std::vector<SkeletonSlotData> slots;
        std::vector<SkeletonAnimationData> animations;
    };

    SkeletonData(std::string path, std::string name, std::vector<SkeletonAnimationData> animations,
                 std::string_view defaultAnimation, const std::string& source = "");
    SkeletonData(std::string path, std::string name, Parts parts, std::string_view defaultAnimation,
                 const std::string& source = "");

    const std::string& name() const { return name_; }
    // Parents before children, each with its parent's index resolved.
    const std::vector<SkeletonBoneData>& bones() const { return bones_; }
    // In draw order, each with its bone's index resolved.
    const std::vector<SkeletonSlotData>& slots() const { return slots_; }
    const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    // Null for a figure without animations.
    const SkeletonAnimationData* defaultAnimation() const;
    // -1 when there is no bone of that name.
    int32_t FindBone(std::string_view boneName) const;

    // Null, with one error line naming `source`, when the JSON is not an object.
    static std::shared_ptr<SkeletonData> Parse(const Json& json, const std::string& path,
                                               const std::string& source);
    static std::shared_ptr<SkeletonData> FromText(std::string_view text, const std::string& path,
                                                  const std::string& source);

private:
    void KeepBones(std::vector<SkeletonBoneData>& bones, const std::string& where);
    void KeepSlots(std::vector<SkeletonSlotData>& slots, const std::string& where);
    void KeepAnimations(std::vector<SkeletonAnimationData>& animations, const std::string& where);
    void KeepTimelines(SkeletonAnimationData& animation, const std::string& where) const;
    void ChooseDefault(std::string_view defaultAnimation, const std::string& where);

    std::string name_;
    std::vector<SkeletonBoneData> bones_;
    std::vector<SkeletonSlotData> slots_;
    std::vector<SkeletonAnimationData> animations_;
    int defaultIndex_ = -1;
};

}  // namespace engine
