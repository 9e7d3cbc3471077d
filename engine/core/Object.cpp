// Instance registry: a weak handle is an id looked up here every time.
#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// Hands out ids from a rising counter and maps each id to its object until the destructor removes
// it, so a stale id finds nothing.
InstanceId gNextId = 1;

std::unordered_map<InstanceId, Object*>& Registry() {
    static std::unordered_map<InstanceId, Object*> registry;
    return registry;
}
}  // namespace

Object::Object() : id_(gNextId++) { Registry().emplace(id_, this); }

// The base destructor runs last, so Find still returns the object while derived destructors run.
Object::~Object() { Registry().erase(id_); }

Object* Object::Find(InstanceId id) {
    if (id == 0) return nullptr;
    auto& reg = Registry();
    auto it = reg.find(id);
    return it == reg.end() ? nullptr : it->second;
}

bool Object::IsLive(InstanceId id) {
    const Object* obj = Find(id);
    return obj != nullptr && !obj->IsBeingDestroyed();
}

void Object::Destroy(Object* obj) {
    if (obj == nullptr || obj->destroyRequested_) return;
    if (Engine::HasInstance()) {
        Engine::Instance().QueueDestroy(obj);
    } else {
        DestroyImmediate(obj);
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr) return;
    // Set before DestroyNow, so the request already shows during teardown and nothing touches the
    // object afterwards.
    obj->destroyRequested_ = true;
    obj->DestroyNow();
}

}  // namespace engine
