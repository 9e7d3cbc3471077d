// Casts out of an interface (or any polymorphic base) to another base of the same object, such as the
// engine object behind a bus handler: the dynamic_cast is probed once per dynamic type and remembered.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentCast.h"

namespace engine {

class CrossCasts {
public:
    using Probe = void* (*)(void*);
    // Byte offset from `self`, a subobject of type `from` of an object of `dynamicType`, to its
    // subobject of type `to`, or ComponentCasts::kNone. `probe` runs only the first time.
    static std::ptrdiff_t Offset(const std::type_info& dynamicType, ComponentTypeId from, ComponentTypeId to,
                                 void* self, Probe probe);
};

namespace detail {
template <class T, class From>
void* ProbeCrossCast(void* from) {
    return dynamic_cast<T*>(static_cast<From*>(from));
}
}  // namespace detail

// dynamic_cast<T*>(from), by the remembered offset for `from`'s dynamic type.
template <class T, class From>
T* CrossCast(From* from) {
    using U = std::remove_cv_t<T>;
    using F = std::remove_cv_t<From>;
    static_assert(std::is_polymorphic_v<F>, "CrossCast needs a polymorphic source type");
    if (!from) return nullptr;
    auto* self = const_cast<F*>(from);
    const std::ptrdiff_t offset = CrossCasts::Offset(typeid(*self), ComponentCasts::IdOf<F>(),
                                                     ComponentCasts::IdOf<U>(), self, &detail::ProbeCrossCast<U, F>);
    if (offset == ComponentCasts::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(self) + offset);
}

}  // namespace engine
