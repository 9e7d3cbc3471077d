// Animator playback: state entry, time, events by method name and the sampled pose.
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
// A tiny looping clip with a long frame could otherwise fire its events thousands of times in one tick.
constexpr int kMaxLoopsPerTick = 64;
}  // namespace

// Loads lazily from const callers through mutable members. The flag is set before the load, so a
// failed one is not repeated on every call.
const std::shared_ptr<const AnimatorController>& Animator::controller() const {
    if (!controller_ && !triedLoad_ && !controllerPath_.empty()) {
        triedLoad_ = true;
        controller_ = Resources::Load<AnimatorController>(controllerPath_);
    }
    return controller_;
}

// The old state index and targets belong to the old controller, so both are dropped. The epoch
// moves even when no state is entered, which stops an event walk that is still running over the
// old clip. With the tried flag set, a null controller stays null. While the animator is off
// nothing is entered; OnEnable does that later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    controllerPath_.clear();
    triedLoad_ = true;
    state_ = -1;
    pendingState_ = -1;
    ++epoch_;
    targets_.clear();
    if (isActiveAndEnabled() && controller_ && controller_->defaultState() >= 0) {
        Enter(controller_->defaultState(), 0.0f);
    }
}

bool Animator::LayerExists(int layer) const {
    return layer == 0 || layer == -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return LayerExists(layer) && controller() && controller()->FindState(stateName) >= 0;
}

void Animator::Warn(const std::string& problem) const {
    Log::Warning("Animator on \"" + (sceneObject() ? sceneObject()->name() : std::string()) +
                 "\": " + problem);
}

// All checks come before the first change, so a refused Play leaves state, time and pose alone.
// The outcome is either an immediate Enter or a request stored for OnEnable.
bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!LayerExists(layer)) {
        Warn("layer " + std::to_string(layer) + " does not exist");
        return false;
    }
    const std::shared_ptr<const AnimatorController>& ctrl = controller();
    if (!ctrl) {
        Warn("no controller to play \"" + std::string(stateName) + "\"");
        return false;
    }
    const int state = ctrl->FindState(stateName);
    if (state < 0) {
        Warn("controller \"" + ctrl->name() + "\" has no state \"" + std::string(stateName) + "\"");
        return false;
    }
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        // A request waiting for OnEnable counts as the current state, so repeating it with
        // kKeepTime does not reset its start time.
        const int current = pendingState_ >= 0 ? pendingState_ : state_;
        if (state == current) return true;
        normalizedTime = 0.0f;
    }
    if (!isActiveAndEnabled()) {
        pendingState_ = state;
        pendingTime_ = normalizedTime;
        return true;
    }
    Enter(state, normalizedTime);
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || state_ < 0 || !controller_) return {};
    const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
    const AnimationClip& clip = controller_->ClipOfState(state_);
    AnimatorStateInfo info;
    info.name = state.name;
    info.length = clip.length;
    // Not wrapped: 3.75 seconds in a 1.5 second clip report 2.5.
    info.normalizedTime = clip.length > 0.0f ? static_cast<float>(stateTime_ / clip.length) : 1.0f;
    info.speed = state.speed;
    info.loop = clip.loop;
    return info;
}

void Animator::Awake() {
    controller();
}

void Animator::OnEnable() {
    if (pendingState_ >= 0) {
        const int state = pendingState_;
        // Cleared so that the next enabling goes to the default state instead of repeating this
        // request.
        pendingState_ = -1;
        Enter(state, pendingTime_);
    } else if (controller() && controller()->defaultState() >= 0) {
        Enter(controller()->defaultState(), 0.0f);
    }
}

void Animator::Update() {
    Tick(Time::deltaTime());
}

// Needs a controller and a valid state index. The epoch also moves when the same state is entered
// again, so a restart made inside an event is noticed. Targets are bound before the pose is
// written because WritePose pairs them with curves by index. Half of a 1.5 second clip starts at
// 0.75.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    ++epoch_;
    const float length = controller_->ClipOfState(state).length;
    stateTime_ = length > 0.0f ? static_cast<double>(normalizedTime) * length : 0.0;
    eventsFromStart_ = true;
    BindTargets();
    WritePose();
}

// Paths are looked up once per entry, not per frame. A path that finds nothing leaves an empty
// reference, and WritePose skips that curve.
void Animator::BindTargets() {
    const AnimationClip& clip = controller_->ClipOfState(state_);
    targets_.assign(clip.curves.size(), Ref<Transform>());
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const std::string& path = clip.curves[i].path;
        SceneObject* node = path.empty() ? sceneObject() : sceneObject()->FindPath(path);
        if (node) targets_[i] = &node->transform();
    }
}

void Animator::WritePose() {
    const AnimationClip& clip = controller_->ClipOfState(state_);
    const float t = clip.SampleTime(stateTime_);
    for (size_t i = 0; i < clip.curves.size() && i < targets_.size(); ++i) {
        if (Transform* target = targets_[i].Get()) clip.curves[i].Apply(*target, t);
    }
}

void Animator::Tick(float deltaTime) {
    if (state_ < 0 || !controller_) return;
    const double advance =
        static_cast<double>(deltaTime) * speed_ * controller_->states()[static_cast<size_t>(state_)].speed;
    const double from = stateTime_;
    // A zero or negative advance holds the time, so playback does not run backwards; entry events
    // and the pose are still handled.
    if (advance > 0.0) stateTime_ += advance;
    // After false the animator may be destroyed, so no member may be touched. If a receiver played
    // another state, Enter has already written that pose.
    if (!FireEvents(from, stateTime_)) return;
    eventsFromStart_ = false;
    WritePose();
}

bool Animator::FireEvents(double from, double to) {
    const AnimationClip& clip = controller_->ClipOfState(state_);
    if (clip.events.empty()) return true;
    const uint64_t epoch = epoch_;
    const bool fromStart = eventsFromStart_;
    // The start is excluded and the end included, so an event at 0.5 fires in the tick 0.4 to 0.5
    // and not again in 0.5 to 0.6. Just after an entry the start counts too, or an event at time 0
    // would be missed.
    auto due = [&](double t) { return (t > from || (fromStart && t == from)) && t <= to; };
    // A zero length takes this branch even when looping, since the loop count below divides by it.
    if (!clip.loop || clip.length <= 0.0f) {
        for (const AnimationEvent& e : clip.events) {
            if (due(e.time) && !FireEvent(e, epoch)) return false;
        }
        return true;
    }
    const double length = clip.length;
    // Starts at the loop holding `from`. With length 1.5, a tick from 1.4 to 2.1 scans loops 0 and
    // 1, and an event at 0.5 is due at 2.0.
    const double firstLoop = std::floor(from / length);
    for (int k = 0; k < kMaxLoopsPerTick && (firstLoop + k) * length <= to; ++k) {
        for (const AnimationEvent& e : clip.events) {
            if (due((firstLoop + k) * length + e.time) && !FireEvent(e, epoch)) return false;
        }
    }
    return true;
}

bool Animator::FireEvent(const AnimationEvent& event, uint64_t epoch) {
    // The receivers may destroy this animator or play another state: both end the walk.
    const Ref<Animator> self(this);
    const std::string function = event.function;  // the controller may be replaced by a receiver
    const std::string argument = event.argument;
    bool received = false;
    // Walks by index and fetches the list anew each turn, because a receiver may add or remove
    // components. The self check precedes every member access.
    for (size_t i = 0;; ++i) {
        if (!self) return false;
        const auto& list = sceneObject()->components();
        if (i >= list.size()) break;
        // The call stands left of ||, so later components still get the message after one has
        // taken it.
        received = list[i]->ReceiveMessage(function, argument) || received;
    }
    if (!received) {
        Warn("no component takes the event \"" + function + "\"");
    }
    return epoch == epoch_ && state_ >= 0;
}

}  // namespace engine
