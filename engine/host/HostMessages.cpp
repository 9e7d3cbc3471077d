// The queue of host messages and their delivery in the engine's input phase.
#include "engine/host/HostMessages.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

std::mutex gMutex;
std::vector<Message> gPending;     // guarded by gMutex
std::vector<Message> gDelivering;  // main thread only; kept to reuse its capacity
bool gDeliveryHooked = false;      // main thread only

// Lives inside the engine's phase hook: when the engine frees its hooks the delivery is unhooked and
// the messages of that run are dropped.
struct DeliveryToken {
    ~DeliveryToken() {
        gDeliveryHooked = false;
        std::lock_guard lock(gMutex);
        gPending.clear();
    }
};

SceneObject* FindActiveIn(SceneObject* obj, std::string_view name) {
    if (obj->IsDestroyRequested() || !obj->activeSelf()) return nullptr;
    if (obj->name() == name) return obj;
    for (size_t i = 0; i < obj->childCount(); ++i) {
        if (SceneObject* found = FindActiveIn(obj->GetChild(i), name)) return found;
    }
    return nullptr;
}

SceneObject* FindActiveInScene(const Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        if (SceneObject* found = FindActiveIn(scene.GetRoot(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void HostMessages::SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(gMutex);
    gPending.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void HostMessages::EnsureDelivery() {
    if (gDeliveryHooked || !Engine::HasInstance()) return;
    gDeliveryHooked = true;
    auto token = std::make_shared<DeliveryToken>();
    Engine::Instance().AddPhaseHook(Engine::Phase::Input, [token] { DeliverQueued(); });
}

size_t HostMessages::PendingCount() {
    std::lock_guard lock(gMutex);
    return gPending.size();
}

// Messages sent while this frame's batch is delivered wait for the next frame.
void HostMessages::DeliverQueued() {
    {
        std::lock_guard lock(gMutex);
        if (gPending.empty()) return;
        gDelivering.swap(gPending);
    }
    for (const Message& m : gDelivering) {
        SceneObject* target = FindActiveObject(m.objectName);
        if (!target) {
            Log::Warning("[host] message " + m.method + " dropped: no active scene object named '" +
                         m.objectName + "'");
            continue;
        }
        DeliverNow(*target, m.method, m.text);
    }
    gDelivering.clear();
}

bool HostMessages::DeliverNow(SceneObject& target, std::string_view method, const std::string& text) {
    // A receiver may add or destroy components: the list is taken first and each entry re-checked.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(target.components().size());
    for (const auto& c : target.components()) receivers.emplace_back(c.get());
    bool known = false;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyRequested()) continue;
        if (c->ReceiveMessage(method, text)) known = true;
    }
    if (!known) {
        Log::Warning("[host] message " + std::string(method) + " dropped: no component of '" + target.name() +
                     "' receives it");
    }
    return known;
}

SceneObject* HostMessages::FindActiveObject(std::string_view name) {
    if (!Engine::HasInstance()) return nullptr;
    Engine& engine = Engine::Instance();
    if (SceneObject* found = FindActiveInScene(engine.activeScene(), name)) return found;
    return FindActiveInScene(engine.persistentScene(), name);
}

}  // namespace engine
