// Base of everything the engine can hand out a weak handle to: scene objects, components, assets.
// Every object gets an instance id that is unique for the whole process and never reused. Nothing is
// kept across calls by pointer: a Ref or an Owner (engine/core/Owner.h) holds the id and resolves it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

using InstanceId = int64_t;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    InstanceId GetInstanceID() const { return id_; }

    // The object registered under `id`, or nullptr once it has been freed (or never existed).
    static Object* Find(InstanceId id);
    static bool IsAlive(InstanceId id) { return Find(id) != nullptr; }
    // Alive and not on its way out: what an owner check asks (see IsBeingDestroyed).
    static bool IsLive(InstanceId id);

    // Deferred destroy: takes effect at the end of the current frame (scene objects and components).
    static void Destroy(Object* obj);
    // Immediate destroy: hooks run and memory is freed inside this call.
    static void DestroyImmediate(Object* obj);

    // True once Destroy or DestroyImmediate has been asked for this object.
    bool IsDestroyRequested() const { return destroyRequested_; }
    // This object's destroy, or (for scene objects and components) an ancestor's, is pending or running.
    virtual bool IsBeingDestroyed() const { return destroyRequested_; }

protected:
    Object();
    virtual void DestroyNow() {}
    friend class Engine;

    bool destroyRequested_ = false;

private:
    InstanceId id_;
};

}  // namespace engine
