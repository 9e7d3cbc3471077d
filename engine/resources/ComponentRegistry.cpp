// The name -> component type table.
#include "engine/resources/ComponentRegistry.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/TypeName.h"

namespace engine {

namespace {

// Keeps one process-wide table of component types, found by name or by C++ type. RegistryState
// owns the entries in types while both maps hold bare pointers to them, so Add and Remove must
// change all three together. Add keeps names and types paired one to one by removing clashing
// entries before it inserts.
struct RegistryState {
    std::vector<std::unique_ptr<ComponentType>> types;  // stable addresses for Find
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// The map erasures read the entry's own name and type, so they must come before the last line
// destroys it. Pointers that Find gave out for this entry end here.
void Remove(RegistryState& st, ComponentType* entry) {
    st.byName.erase(entry->name);
    st.byType.erase(entry->type);
    std::erase_if(st.types, [entry](const auto& p) { return p.get() == entry; });
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    RegistryState& st = State();
    if (auto same = st.byName.find(type.name); same != st.byName.end()) {
        if (same->second->type == type.type) return;
        Log::Warning("ComponentRegistry: \"" + type.name + "\" now names " + TypeName(type.type) +
                     " instead of " + TypeName(same->second->type));
        Remove(st, same->second);
    }
    // One call can clash twice: with A bound to X and B to Y, adding A for Y removes A's entry
    // above and B's here.
    if (auto same = st.byType.find(type.type); same != st.byType.end()) {
        Log::Warning("ComponentRegistry: " + TypeName(type.type) + " renamed from \"" + same->second->name +
                     "\" to \"" + type.name + "\"");
        Remove(st, same->second);
    }
    st.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    ComponentType* entry = st.types.back().get();
    // The maps are keyed from the stored entry because `type` has been moved from.
    st.byName[entry->name] = entry;
    st.byType[entry->type] = entry;
}

void ComponentRegistry::Unregister(std::string_view name) {
    RegistryState& st = State();
    auto it = st.byName.find(std::string(name));
    if (it != st.byName.end()) Remove(st, it->second);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const RegistryState& st = State();
    auto it = st.byName.find(std::string(name));
    return it == st.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const RegistryState& st = State();
    auto it = st.byType.find(type);
    return it == st.byType.end() ? nullptr : it->second;
}

}  // namespace engine
