// Delivery of one event kind to components: on one object, or on the nearest object from a start
// object up that handles it. Handlers may destroy things: each object is looked up again after every
// call, and a destroyed one ends the delivery.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ExecuteEvents {

template <class Handler>
Handler* HandlerOn(const SceneObject& obj, size_t index) {
    const auto& list = obj.components();
    if (index >= list.size()) return nullptr;
    Component* c = list[index].get();
    if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) return nullptr;
    return ComponentCast<Handler>(c);
}

template <class Handler>
bool HasHandler(const SceneObject& obj) {
    if (!obj.activeInHierarchy()) return false;
    for (size_t i = 0; i < obj.components().size(); ++i) {
        if (HandlerOn<Handler>(obj, i)) return true;
    }
    return false;
}

// Calls fn(handler) for every enabled component of `obj` with the handler; true when there was one.
template <class Handler, class Fn>
bool Execute(SceneObject* obj, Fn&& fn) {
    if (!obj || !obj->activeInHierarchy()) return false;
    const Ref<SceneObject> ref(obj);
    bool any = false;
    for (size_t i = 0;; ++i) {
        SceneObject* live = ref.Get();
        if (!live || i >= live->components().size()) break;
        if (Handler* h = HandlerOn<Handler>(*live, i)) {
            any = true;
            fn(*h);
        }
    }
    return any;
}

// The nearest object from `obj` up (itself included) with the handler; nullptr when none.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Delivers to the nearest handling object and answers it (nullptr when nobody handles the event, or
// when the handler destroyed it).
template <class Handler, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* obj, Fn&& fn) {
    SceneObject* target = GetEventHandler<Handler>(obj);
    if (!target) return nullptr;
    const Ref<SceneObject> ref(target);
    Execute<Handler>(target, fn);
    return ref.Get();  // null when a handler destroyed it
}

}  // namespace engine::ExecuteEvents
