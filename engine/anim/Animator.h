// Plays the states of an animator controller on its scene object: keyframed transform curves on the
// object and its descendants, and clip events sent to the object's components by method name.
// Template fields: "controller" (asset path of an AnimatorController) and "speed".
//
// Enabling the animator (or activating its object) enters the default state from time 0, unless a
// Play was asked for while it was off, which then starts instead. Play takes effect at once: the
// state, its time and the pose are those asked for when the call returns.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

namespace engine {

class Transform;

class Animator : public Component {
public:
    // As normalizedTime of Play: keep the time when the state already plays, else start at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // The controller, loaded from the "controller" path on first use; null when there is none.
    const std::shared_ptr<const AnimatorController>& controller() const;
    // Replaces the controller (and forgets the path); the animator leaves its state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::string& controllerPath() const { return controllerPath_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Enters `stateName` on `layer` (0, or -1 for "the layer that has it"; there is one layer) at
    // normalizedTime × the state's length. An unknown state, another layer or a missing controller
    // changes nothing and answers false, with a warning.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Runs the animator by `deltaTime` seconds (scaled by the speeds): what every frame does with the
    // frame time. Events whose time is passed fire in order; the pose is written afterwards.
    void Tick(float deltaTime);

    static constexpr auto EngineFieldList() {
        return std::tuple{Field("controller", &Animator::controllerPath_), Field("speed", &Animator::speed_)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    friend struct FieldAccess;

    void Enter(int state, float normalizedTime);
    void BindTargets();
    void WritePose();
    // False when the animator went away or changed state inside an event.
    bool FireEvents(double from, double to);
    bool FireEvent(const AnimationEvent& event, uint64_t epoch);
    bool LayerExists(int layer) const;
    void Warn(const std::string& problem) const;

    std::string controllerPath_;
    float speed_ = 1.0f;

    mutable std::shared_ptr<const AnimatorController> controller_;
    mutable bool triedLoad_ = false;
    int state_ = -1;
    double stateTime_ = 0.0;        // seconds run in the state, scaled by the speeds
    bool eventsFromStart_ = false;  // events exactly at the entry time still fire on the next tick
    uint64_t epoch_ = 0;            // counts state entries, so events notice a Play made inside one
    int pendingState_ = -1;         // asked for while disabled
    float pendingTime_ = 0.0f;
    std::vector<Ref<Transform>> targets_;  // per curve of the current clip
};

}  // namespace engine
