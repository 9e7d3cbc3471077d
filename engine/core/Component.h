// Base of every component. The engine calls the lifecycle hooks; game code overrides them.
// Awake runs inside AddComponent (or when the object first becomes active), Start before the first Update.
// A component owns its routines. Its destruction takes it off the frame list and stops its routines
// before its hooks run (and again when it is freed), whatever the hooks do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines run on this component: the first step runs inside StartRoutine; they stop when the
    // component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A text message sent by name (the host bridge); answer true when the method is known.
    virtual bool ReceiveMessage(std::string_view method, const std::string& argument);

    // The engine's per-frame entry points are protected hooks; these let the engine reach them.
    bool IsAwake() const { return awake_; }
    ~Component() override;
    // Its own destroy, or its scene object's (or an ancestor's), is pending or running.
    bool IsBeingDestroyed() const override;
    bool IsStarted() const { return started_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Transforms are components too, but take no part in the frame.
    virtual bool TakesPartInFrame() const { return true; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentCasts;

    void DestroyNow() override;
    void AwakeAndEnable();
    void DisableForDeactivation();
    void RunDestroyHooks();
    void LeaveFrame();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool destroyCalled_ = false;
    int frameSlot_ = -1;          // index in the engine's frame list, -1 when not listed
    mutable int32_t classIndex_ = -1;  // row of the concrete class in the cast table, -1 until looked up
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
}  // namespace engine
