// Event bus registration and delivery.
#include "framework/core/PEventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/CrossCast.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

// Keeps who listens to what in two maps that mirror each other: handlers by event for delivery,
// events by handler for bulk removal. Both identify a handler by the pointer and instance id that
// MakeRef works out, so a removal finds what an earlier registration stored. BroadcastEvent walks
// the registered list, while the SendEvent overloads address one receiver directly and need no
// registration.
PEventSystem::HandlerRef PEventSystem::MakeRef(IPEventHandler* handler) {
    HandlerRef ref{handler, 0};
    if (auto* obj = engine::CrossCast<engine::Object>(handler)) {
        ref.id = obj->GetInstanceID();
        ref.owner = obj;
    }
    return ref;
}

bool PEventSystem::HandlerRef::Alive() const { return ptr != nullptr && !owner.Gone(); }

void PEventSystem::RegisterEvent(PEvent evt, IPEventHandler* handler) {
    if (!handler) return;
    HandlerRef ref = MakeRef(handler);
    ENGINE_ASSERT(ref.id != 0,
                  "RegisterEvent: the handler is no engine object; give its owner: "
                  "RegisterEvent(evt, handler, owner), or Owner::None() for a persistent manager");
    Add(evt, ref);
}

void PEventSystem::RegisterEvent(PEvent evt, IPEventHandler* handler, engine::Owner owner) {
    if (!handler) return;
    HandlerRef ref = MakeRef(handler);
    // Only the owner is replaced; the id from MakeRef stays, so the unregister calls, which know
    // no owner, still match this entry.
    ref.owner = owner;
    Add(evt, ref);
}

void PEventSystem::Add(PEvent evt, const HandlerRef& ref) {
    auto& handlers = mEventMap[evt];
    // Equality ignores the owner, so registering the same pair again with another owner keeps the
    // first one.
    if (std::find(handlers.begin(), handlers.end(), ref) == handlers.end()) handlers.push_back(ref);
    auto& events = mHandlerMap[ref];
    if (std::find(events.begin(), events.end(), evt) == events.end()) events.push_back(evt);
}

void PEventSystem::UnRegisterEvent(PEvent evt, IPEventHandler* handler) {
    if (!handler) return;
    HandlerRef ref = MakeRef(handler);
    if (auto it = mEventMap.find(evt); it != mEventMap.end()) {
        std::erase(it->second, ref);
        if (it->second.empty()) mEventMap.erase(it);
    }
    if (auto it = mHandlerMap.find(ref); it != mHandlerMap.end()) {
        std::erase(it->second, evt);
        if (it->second.empty()) mHandlerMap.erase(it);
    }
}

void PEventSystem::UnRegisterEvents(IPEventHandler* handler) {
    if (!handler) return;
    auto it = mHandlerMap.find(MakeRef(handler));
    if (it == mHandlerMap.end()) return;
    for (PEvent evt : it->second) {
        // A list emptied here stays in mEventMap, so HasEntry still answers true while
        // HandlerCount is 0.
        if (auto e = mEventMap.find(evt); e != mEventMap.end()) std::erase(e->second, it->first);
    }
    mHandlerMap.erase(it);
}

void PEventSystem::BroadcastEvent(PEvent evt, const void* broadcaster, ObjectArray params) {
    if (!broadcaster || !mEventMap.contains(evt)) return;
    const PEventInfo info{broadcaster, std::move(params)};
    for (size_t i = 0;; ++i) {
        // Looked up again at each step because OnEvent may erase the entry. With A, B, C listed,
        // if A unregisters itself at index 0 the list becomes B, C and index 1 is C.
        auto it = mEventMap.find(evt);
        if (it == mEventMap.end() || i >= it->second.size()) break;
        // A copy, since OnEvent may grow or shrink the vector and leave a reference dangling.
        HandlerRef handler = it->second[i];
        if (handler.Alive()) handler.ptr->OnEvent(evt, info);
    }
}

void PEventSystem::SendEvent(PEvent evt, engine::SceneObject* receiver, const void* sender, ObjectArray params) {
    if (!receiver || !sender) return;
    const PEventInfo info{sender, std::move(params)};
    // Collected before the first call, so handlers may change the receiver's components; ones
    // added during delivery are not reached.
    std::vector<engine::Ref<engine::Component>> targets;
    for (const auto& c : receiver->components()) {
        if (engine::ComponentCast<IPEventHandler>(c.get())) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        auto* c = ref.Get();
        if (c && !c->IsBeingDestroyed()) engine::ComponentCast<IPEventHandler>(c)->OnEvent(evt, info);
    }
}

void PEventSystem::SendEvent(PEvent evt, IPEventHandler* receiver, const void* sender, ObjectArray params) {
    if (!receiver || !sender) return;
    // A receiver that is no engine object gets Owner::None() here, whatever owner it was
    // registered with.
    if (!MakeRef(receiver).Alive()) return;
    const PEventInfo info{sender, std::move(params)};
    receiver->OnEvent(evt, info);
}

void PEventSystem::Reset() {
    mEventMap.clear();
    mHandlerMap.clear();
}

size_t PEventSystem::HandlerCount(PEvent evt) const {
    auto it = mEventMap.find(evt);
    return it == mEventMap.end() ? 0 : it->second.size();
}
