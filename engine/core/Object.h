// Base of everything the engine can hand out a weak handle to: scene objects, components, assets.
// Every object gets an instance id that is unique for the whole process and never reused.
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

    // Deferred destroy: takes effect at the end of the current frame (scene objects and components).
    static void Destroy(Object* obj);
    // Immediate destroy: hooks run and memory is freed inside this call.
    static void DestroyImmediate(Object* obj);

    // True once Destroy or DestroyImmediate has been asked for this object.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    Object();
    virtual void DestroyNow() {}
    friend class Engine;

    bool destroyRequested_ = false;

private:
    InstanceId id_;
};

}  // namespace engine
