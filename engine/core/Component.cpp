// Component lifecycle as the engine drives it.
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeWalk.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Runs a component's hooks in step with its own enabled flag and its object's active state.
// AwakeAndEnable runs Awake and then OnEnable, SetEnabled and DisableForDeactivation pair OnEnable
// with OnDisable through enableCalled_, and DestroyNow runs the last hooks before the owner frees
// the component.
Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::IsBeingDestroyed() const {
    return destroyRequested_ || (owner_ && owner_->IsBeingDestroyed());
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until Awake, or under an inactive object, only the flag changes; AwakeAndEnable reads it
    // later.
    if (!awake_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still finds it and runs
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::AwakeAndEnable() {
    // Copied now because Awake may free this component; the liveness check below must not read a
    // member.
    const InstanceId self = GetInstanceID();
    if (!awake_) {
        awake_ = true;
        if (TakesPartInFrame()) Engine::Instance().RegisterFrameComponent(this);
        Awake();
        if (!Object::IsAlive(self) || destroyRequested_) return;
    }
    if (enabled_ && !enableCalled_ && owner_->activeInHierarchy()) {
        enableCalled_ = true;
        OnEnable();
    }
}

// Leaves enabled_ alone, so AwakeAndEnable can run OnEnable again on reactivation. The id is taken
// first because OnDisable may free the component before its routines are stopped.
void Component::DisableForDeactivation() {
    const InstanceId self = GetInstanceID();
    if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
    Engine::Instance().routines().StopOwner(self);
}

// The component leaves the frame list and its routines first, whatever its hooks then do.
void Component::RunDestroyHooks() {
    if (destroyCalled_) return;
    destroyCalled_ = true;
    destroyRequested_ = true;
    LeaveFrame();
    if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
    // A component that never woke gets no OnDestroy, and neither does one outside the frame, such
    // as a transform.
    if (awake_ && TakesPartInFrame()) OnDestroy();
}

void Component::LeaveFrame() {
    // A component can outlive the engine, and then there is no list or routine to leave.
    if (!Engine::HasInstance()) return;
    Engine::Instance().routines().StopOwner(GetInstanceID());
    Engine::Instance().UnregisterFrameComponent(this);
}

Component::~Component() { LeaveFrame(); }

// Its object stays busy while the hooks run, so they cannot free it (and this component) under this call.
void Component::DestroyNow() {
    if (owner_ && &owner_->transform() == this) {
        Log::Error("a transform cannot be destroyed on its own; destroy its scene object instead");
        // Withdraws the request, so the transform does not go on reporting that it is being
        // destroyed.
        destroyRequested_ = false;
        return;
    }
    if (destroyCalled_) return;  // its destroy is under way: the call running its hooks frees it
    if (owner_) {
        TreeWalk::Busy busy(owner_);
        RunDestroyHooks();
    } else {
        RunDestroyHooks();
    }
    if (owner_) owner_->RemoveComponent(this);  // frees this component
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || IsBeingDestroyed()) {
        Log::Warning("routine not started: the scene object of this component is inactive or destroyed");
        return 0;
    }
    return Engine::Instance().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Instance().routines().StopOwner(GetInstanceID()); }

bool Component::ReceiveMessage(std::string_view, const std::string&) { return false; }

}  // namespace engine
