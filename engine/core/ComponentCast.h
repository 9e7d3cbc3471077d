// Component type tests by per-type id: each looked-up type gets a dense id, each concrete component
// class a dense index, and the cast between the two is probed once and remembered in a table, so
// lookups in the frame never run a dynamic_cast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class Component;

using ComponentTypeId = uint32_t;

class ComponentCasts {
public:
    // The id of a type components are looked up by (a component class or an interface).
    template <class T>
    static ComponentTypeId IdOf() {
        static const ComponentTypeId id = NewTypeId();
        return id;
    }

    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    using Probe = void* (*)(Component*);
    // Byte offset from the component to its subobject of the looked-up type, or kNone. `probe` runs
    // only the first time a concrete class meets the type.
    static std::ptrdiff_t Offset(const Component& component, ComponentTypeId type, Probe probe);

    using ObjectProbe = void* (*)(Object*);
    // The same for any engine object, keyed by its dynamic type (a hash lookup instead of a cast).
    static std::ptrdiff_t ObjectOffset(const Object& object, ComponentTypeId type, ObjectProbe probe);

private:
    static ComponentTypeId NewTypeId();
};

namespace detail {
template <class T>
void* ProbeCast(Component* c) {
    return dynamic_cast<T*>(c);
}
template <class T>
void* ProbeObjectCast(Object* o) {
    return dynamic_cast<T*>(o);
}
}  // namespace detail

// dynamic_cast<T*>(component) for component lookups, by table after the first probe.
template <class T>
T* ComponentCast(Component* component) {
    using U = std::remove_cv_t<T>;
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<U, Component>) {
        return component;
    } else {
        const std::ptrdiff_t offset =
            ComponentCasts::Offset(*component, ComponentCasts::IdOf<U>(), &detail::ProbeCast<U>);
        if (offset == ComponentCasts::kNone) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

// dynamic_cast<T*>(object) for weak handles and tween targets: exact type test for final classes,
// the remembered cast otherwise.
template <class T>
T* ObjectCast(Object* object) {
    using U = std::remove_cv_t<T>;
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<U, Object>) {
        return object;
    } else if constexpr (std::is_final_v<U> && std::is_base_of_v<Object, U>) {
        return typeid(*object) == typeid(U) ? static_cast<U*>(object) : nullptr;
    } else {
        const std::ptrdiff_t offset =
            ComponentCasts::ObjectOffset(*object, ComponentCasts::IdOf<U>(), &detail::ProbeObjectCast<U>);
        if (offset == ComponentCasts::kNone) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(object) + offset);
    }
}

template <class T>
T* ObjectCast(const Object* object) {
    return ObjectCast<const T>(const_cast<Object*>(object));
}

}  // namespace engine
