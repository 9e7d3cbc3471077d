// An animator controller: the states an animator can play and the clips behind them. Loaded by
// Resources::Load<AnimatorController>("Anim/Car") from "Anim/Car.controller.json":
//   {"name": "Car",                        // default: the file name
//    "defaultState": "idle",               // default: the first state
//    "clips": [{"name": "idle", "length": 1.5, "loop": true,
//               "curves": [{"path": "Body", "property": "localPosition.y",
//                           "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1.5, "value": 0.2}]}}],
//               "events": [{"time": 0.5, "function": "LayerUp", "argument": ""}]}],
//    "states": [{"name": "idle", "clip": "idle", "speed": 1}]}   // default: one state per clip
// Bad parts (an unknown curve property, a state naming no clip, a repeated state name) are dropped
// with a warning naming the file; the rest of the controller stays usable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorState.h"
#include "engine/resources/Asset.h"
#include "engine/serial/Json.h"

namespace engine {

class AnimatorController : public Asset {
public:
    AnimatorController(std::string path, std::string name, std::vector<AnimationClip> clips,
                       std::vector<AnimatorState> states, std::string_view defaultState,
                       const std::string& source = "");

    const std::string& name() const { return name_; }
    // In file order.
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }

    const AnimationClip* FindClip(std::string_view clipName) const;
    // Index of the state of that name, -1 when there is none.
    int FindState(std::string_view stateName) const;
    // The clip a state plays; the state index must be valid.
    const AnimationClip& ClipOfState(int state) const {
        return clips_[static_cast<size_t>(stateClips_[static_cast<size_t>(state)])];
    }
    // The state an animator enters when enabled; -1 for a controller without states.
    int defaultState() const { return defaultState_; }

    // Null, with one error line naming `source`, when the JSON is not an object.
    static std::shared_ptr<AnimatorController> Parse(const Json& json, const std::string& path,
                                                     const std::string& source);
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, const std::string& path,
                                                        const std::string& source);

private:
    void PrepareClips(const std::string& source);
    void ResolveStates(const std::string& source);

    std::string name_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<int> stateClips_;  // parallel to states_
    int defaultState_ = -1;
};

}  // namespace engine
