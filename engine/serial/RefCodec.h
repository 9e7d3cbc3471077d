// Reference fields (Ref<SceneObject>, Ref<SomeComponent>) inside templates: the JSON holds a node
// path relative to the component's own node, handed to the template builder to bind once the whole
// tree exists. Null or "" is an empty reference. Outside a template a path cannot be bound, so it is
// reported; a reference has no text form of its own and is written as null.
#pragma once

#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/JsonCodec.h"

namespace engine {

namespace serial_detail {

template <class T>
bool BindRef(Ref<T>& slot, SceneObject* target) {
    if (target == nullptr) return false;
    if constexpr (std::is_same_v<T, SceneObject>) {
        slot = target;
        return true;
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "a reference field refers to a scene object or a component");
        T* component = target->GetComponent<T>();
        if (component == nullptr) return false;
        slot = component;
        return true;
    }
}

}  // namespace serial_detail

template <class T>
struct JsonCodec<Ref<T>, void> {
    static bool Read(const Json& json, Ref<T>& value, ReadContext& ctx) {
        if (json.is_null()) {
            value.Reset();
            return true;
        }
        if (!json.is_string()) return serial_detail::Mismatch(ctx, "a node path", json);
        const std::string& path = json.get_ref<const std::string&>();
        if (path.empty()) {
            value.Reset();
            return true;
        }
        if (ctx.refs == nullptr) {
            ctx.Fail("a reference by node path can only be bound inside a template");
            return false;
        }
        Ref<T>* slot = &value;
        ctx.refs->Defer(path, ctx.path(),
                        [slot](SceneObject* target) { return serial_detail::BindRef(*slot, target); });
        return true;
    }
    static Json Write(const Ref<T>&) { return nullptr; }
};

}  // namespace engine
