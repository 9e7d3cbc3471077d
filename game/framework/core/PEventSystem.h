// The game-wide event bus. Delivery is synchronous, in order of registration, inside the raiser's call.
// Deliberate: the list is read afresh at every step, so a handler that unregisters itself makes the next
// handler be passed over in that delivery, and handlers registered during a delivery are reached by it.
// Handlers that are engine objects are remembered by instance id too: once freed they are skipped,
// never called, and a new object at the same address is a different handler.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/Singleton.h"

namespace engine {
class SceneObject;
}

class PEventSystem : public Singleton<PEventSystem> {
public:
    void RegisterEvent(PEvent evt, IPEventHandler* handler);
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
        bool operator==(const HandlerRef& o) const { return ptr == o.ptr && id == o.id; }
        bool operator<(const HandlerRef& o) const { return ptr != o.ptr ? ptr < o.ptr : id < o.id; }
        bool Alive() const;
    };
    static HandlerRef MakeRef(IPEventHandler* handler);

    std::map<PEvent, std::vector<HandlerRef>> mEventMap;
    std::map<HandlerRef, std::vector<PEvent>> mHandlerMap;
};
