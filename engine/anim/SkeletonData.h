// A skeletal figure's data: its named animations with their lengths and default play counts. Loaded
// by Resources::Load<SkeletonData>("Skelvane/role_1") from "Skelvane/role_1.ske.json", next to the
// figure's template "Skelvane/role_1.json":
//   {"name": "role_1", "defaultAnimation": "idle",     // defaults: the file name, the first animation
//    "animations": [{"name": "idle", "duration": 1.2, "playTimes": 0},
//                   {"name": "door_open", "duration": 0.5, "playTimes": 1}]}
// An animation without a name, with a negative duration or a repeated name is dropped with a warning.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimationData.h"
#include "engine/resources/Asset.h"
#include "engine/serial/Json.h"

namespace engine {

class SkeletonData : public Asset {
public:
    SkeletonData(std::string path, std::string name, std::vector<SkeletonAnimationData> animations,
                 std::string_view defaultAnimation, const std::string& source = "");

    const std::string& name() const { return name_; }
    const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    // Null for a figure without animations.
    const SkeletonAnimationData* defaultAnimation() const;

    // Null, with one error line naming `source`, when the JSON is not an object.
    static std::shared_ptr<SkeletonData> Parse(const Json& json, const std::string& path,
                                               const std::string& source);
    static std::shared_ptr<SkeletonData> FromText(std::string_view text, const std::string& path,
                                                  const std::string& source);

private:
    std::string name_;
    std::vector<SkeletonAnimationData> animations_;
    int defaultIndex_ = -1;
};

}  // namespace engine
