// The game-wide event bus. Delivery is synchronous, in order of registration, inside the raiser's call.
// Deliberate: the list is read afresh at every step, so a handler that unregisters itself makes the next
// handler be passed over in that delivery, and handlers registered during a delivery are reached by it.
// Every handler has an owner: a handler that is an engine object owns itself (and is remembered by
// instance id, so a new object at the same address is a different handler); any other handler is
// registered with its owner given (Owner::None() for persistent managers). A handler whose owner is
// gone (freed, or its destroy pending) is skipped, never called.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Owner.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/Singleton.h"

namespace engine {
class SceneObject;
}

class PEventSystem : public Singleton<PEventSystem> {
public:
    // For handlers that are engine objects; any other handler must name its owner (the overload below).
    void RegisterEvent(PEvent evt, IPEventHandler* handler);
    void RegisterEvent(PEvent evt, IPEventHandler* handler, engine::Owner owner);
    void UnRegisterEvent(PEvent evt, IPEventHandler* handler);
    void UnRegisterEvents(IPEventHandler* handler);
    void BroadcastEvent(PEvent evt, const void* broadcaster, ObjectArray params = {});
    void SendEvent(PEvent evt, engine::SceneObject* receiver, const void* sender, ObjectArray params = {});
    void SendEvent(PEvent evt, IPEventHandler* receiver, const void* sender, ObjectArray params = {});
    void Reset();

    bool HasEntry(PEvent evt) const { return mEventMap.contains(evt); }
    size_t HandlerCount(PEvent evt) const;

private:
    friend class Singleton<PEventSystem>;
    PEventSystem() = default;

    struct HandlerRef {
        IPEventHandler* ptr = nullptr;
        engine::InstanceId id = 0;  // 0 for handlers that are not engine objects
        engine::Owner owner = engine::Owner::None();
        bool operator==(const HandlerRef& o) const { return ptr == o.ptr && id == o.id; }
        bool operator<(const HandlerRef& o) const { return ptr != o.ptr ? ptr < o.ptr : id < o.id; }
        bool Alive() const;
    };
    static HandlerRef MakeRef(IPEventHandler* handler);
    void Add(PEvent evt, const HandlerRef& ref);

    std::map<PEvent, std::vector<HandlerRef>> mEventMap;
    std::map<HandlerRef, std::vector<PEvent>> mHandlerMap;
};
