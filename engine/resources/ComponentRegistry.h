// Component types by name, for templates ({"type": "Name", "fields": {...}}) and Instantiate.
// Registration is explicit: a static library drops unreferenced self-registering objects at link
// time, so the engine's types register in RegisterEngineComponents() and the game calls its own
// registration function once at start-up, before the first template or scene is instantiated.
//
//   engine::RegisterEngineComponents();
//   engine::ComponentRegistry::Register<MainView>("MainView");   // fields from its ENGINE_FIELDS list
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentType.h"
#include "engine/serial/RefRemap.h"
#include "engine/serial/Serial.h"

namespace engine {

class ComponentRegistry {
public:
    // Binds `name` to T. T needs a public default constructor; its fields come from its field list
    // (a type without one is registered with no fields). Registering the same pair again changes
    // nothing; a name or type already bound otherwise is rebound, with a warning.
    template <class T>
    static void Register(std::string name);
    static void Unregister(std::string_view name);

    // Null when unknown. The pointer stays valid until that type is unregistered.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);

private:
    template <class T>
    static Component* AddTo(SceneObject& owner) {
        return owner.AddComponent<T>();
    }
    template <class T>
    static bool ReadInto(Component& component, const Json& fields, ReadContext& ctx) {
        if constexpr (Record<T>) {
            return ReadFields(fields, static_cast<T&>(component), ctx);
        } else {
            return true;  // nothing to bind
        }
    }
    template <class T>
    static void CopyOnto(const Component& from, Component& to) {
        if constexpr (Record<T>) CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
    }
    template <class T>
    static void RemapIn(Component& component, const IdRemap& remap) {
        if constexpr (Record<T>) RemapRefs(static_cast<T&>(component), remap);
    }
    template <class T>
    static Json WriteOut(const Component& component) {
        if constexpr (Record<T>) {
            return WriteFields(static_cast<const T&>(component));
        } else {
            return Json::object();
        }
    }

    static void Add(ComponentType type);
};

template <class T>
void ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentRegistry::Register needs a Component type");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    Add(ComponentType{std::move(name), std::type_index(typeid(T)), &AddTo<T>, &ReadInto<T>, &CopyOnto<T>,
                      &RemapIn<T>, &WriteOut<T>});
}

// Registers the engine's own component types. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
