// What the registry knows of one component type: its template name and the operations templates and
// Instantiate need, as plain function pointers made by ComponentRegistry::Register<T>.
#pragma once

#include <string>
#include <typeindex>

#include "engine/serial/Json.h"

namespace engine {

class Component;
class SceneObject;
class ReadContext;
class IdRemap;

struct ComponentType {
    std::string name;
    std::type_index type;
    // Adds a default-constructed component (no Awake while the object is under construction).
    Component* (*add)(SceneObject& owner);
    // Binds template "fields" to the declared fields; true when all read cleanly.
    bool (*read)(Component& component, const Json& fields, ReadContext& ctx);
    // Copies the declared fields of a component of this type onto another.
    void (*copy)(const Component& from, Component& to);
    // Points references into a copied tree at the copies.
    void (*remap)(Component& component, const IdRemap& remap);
    // The declared fields as a template "fields" object.
    Json (*write)(const Component& component);
};

}  // namespace engine
