// Building a controller from its file: clips checked and measured, states bound to their clips.
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/serial/Serial.h"

namespace engine {

namespace {

// The file as read, before any checks. Fields left empty here select the defaults in Parse,
// ResolveStates and the constructor.
struct ControllerFile {
    std::string name;
    std::string defaultState;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
};
ENGINE_FIELDS(ControllerFile, name, defaultState, clips, states)

float LastKeyOrEvent(const AnimationClip& clip) {
    // Starting from 0 gives an empty clip length 0 and keeps negative times from counting.
    float end = 0.0f;
    for (const TransformCurve& c : clip.curves) end = std::max(end, c.curve.EndTime());
    for (const AnimationEvent& e : clip.events) end = std::max(end, e.time);
    return end;
}

}  // namespace

// The default state is looked up last, because ResolveStates may drop states and so shift the
// indices. An unknown default name only warns and leaves the first state as the default.
AnimatorController::AnimatorController(std::string path, std::string name, std::vector<AnimationClip> clips,
                                       std::vector<AnimatorState> states, std::string_view defaultState,
                                       const std::string& source)
    : Asset(std::move(path)), name_(std::move(name)), clips_(std::move(clips)), states_(std::move(states)) {
    // The parameter `path` has been moved into the base by now, so the stored one is read.
    const std::string& where = source.empty() ? this->path() : source;
    PrepareClips(where);
    ResolveStates(where);
    defaultState_ = states_.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        const int found = FindState(defaultState);
        if (found >= 0) {
            defaultState_ = found;
        } else {
            Log::Warning(where + ": default state \"" + std::string(defaultState) + "\" does not exist");
        }
    }
}

// Unresolved curves go first, so that they cannot lengthen a clip measured below. Events are
// sorted because Animator fires them in list order; those at equal times stay in file order.
void AnimatorController::PrepareClips(const std::string& source) {
    for (AnimationClip& clip : clips_) {
        std::erase_if(clip.curves, [&](TransformCurve& c) {
            if (c.Resolve()) return false;
            Log::Warning(source + ": clip \"" + clip.name + "\": unknown curve property \"" + c.property +
                         "\"");
            return true;
        });
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // A positive length from the file is kept. Otherwise a last key at 1.5 and an event at 2
        // give length 2.
        if (clip.length <= 0.0f) clip.length = LastKeyOrEvent(clip);
    }
}

// Fills stateClips_ and the kept states in step, so one index serves both. States made from clips
// pass the same checks: of two clips sharing a name, only the first gets a state.
void AnimatorController::ResolveStates(const std::string& source) {
    if (states_.empty()) {
        for (const AnimationClip& clip : clips_) states_.push_back({clip.name, clip.name, 1.0f});
    }
    std::vector<AnimatorState> kept;
    for (AnimatorState& state : states_) {
        const std::string& clipName = state.clip.empty() ? state.name : state.clip;
        const AnimationClip* clip = FindClip(clipName);
        // Compares with kept states only, so a state dropped for a missing clip does not block a
        // later one of the same name.
        const bool repeated = std::any_of(kept.begin(), kept.end(),
                                          [&](const AnimatorState& k) { return k.name == state.name; });
        if (clip == nullptr || repeated) {
            Log::Warning(source + ": state \"" + state.name + "\" dropped: " +
                         (repeated ? "its name is used twice" : "no clip \"" + clipName + "\""));
            continue;
        }
        // Stored as a position in clips_, which must not be reordered or shortened from here on.
        // This follows the last use of clipName, which may refer to the state moved away below.
        stateClips_.push_back(static_cast<int>(clip - clips_.data()));
        kept.push_back(std::move(state));
    }
    states_ = std::move(kept);
}

// The first match wins. The pointer leads into clips_, so it is valid no longer than the
// controller.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Only a non-object is refused here. Fields missing from the file keep their defaults, and the
// constructor sorts out bad curves and states, so a partly wrong file still yields a controller.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& json, const std::string& path,
                                                              const std::string& source) {
    if (!json.is_object()) {
        Log::Error(source + ": an animator controller must be a JSON object");
        return nullptr;
    }
    ControllerFile file;
    Read(json, file, source);
    std::string name = file.name.empty() ? AssetName(path) : std::move(file.name);
    return std::make_shared<AnimatorController>(path, std::move(name), std::move(file.clips),
                                                std::move(file.states), file.defaultState, source);
}

// Answers null both for text that does not parse and for JSON that Parse refuses.
std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                 const std::string& path,
                                                                 const std::string& source) {
    Json json;
    if (!ParseJsonOrLog(text, json, source + ": ")) return nullptr;
    return Parse(json, path, source);
}

}  // namespace engine
