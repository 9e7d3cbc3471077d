// The cast table: rows by concrete component class, columns by looked-up type id.
#include "engine/core/ComponentCast.h"

#include <limits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace {

// Caches the byte offset from an object to a looked-up type, so the probe runs only when a class
// first meets that type. Offset finds components through a row index kept in each component, while
// ObjectOffset hashes the dynamic type together with the type id. Both turn a remembered failure
// into kNone.
constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
// Failed casts are remembered too, under a value distinct from kUnknown; zero could not serve,
// being a valid offset.
constexpr int32_t kNoCast = kUnknown + 1;

struct ObjectKey {
    const std::type_info* dynamicType;
    ComponentTypeId type;
    bool operator==(const ObjectKey&) const = default;
};
struct ObjectKeyHash {
    size_t operator()(const ObjectKey& k) const {
        return std::hash<const void*>()(k.dynamicType) ^ (static_cast<size_t>(k.type) * 0x9E3779B97F4A7C15ull);
    }
};

struct CastTable {
    std::unordered_map<ObjectKey, int32_t, ObjectKeyHash> objects;
    std::unordered_map<std::type_index, int32_t> classes;
    std::vector<std::vector<int32_t>> rows;  // rows[class][type]: offset, kNoCast or kUnknown
    ComponentTypeId nextType = 0;
};

CastTable& Table() {
    static CastTable table;
    return table;
}

int32_t ClassIndexOf(const Component& component) {
    CastTable& table = Table();
    // The row count before the append becomes the new index: with three rows present, a new class
    // gets 3 and its row lands at rows[3].
    auto [it, added] = table.classes.try_emplace(std::type_index(typeid(component)),
                                                 static_cast<int32_t>(table.rows.size()));
    if (added) table.rows.emplace_back();
    return it->second;
}

}  // namespace

ComponentTypeId ComponentCasts::NewTypeId() { return Table().nextType++; }

std::ptrdiff_t ComponentCasts::Offset(const Component& component, ComponentTypeId type, Probe probe) {
    if (component.classIndex_ < 0) component.classIndex_ = ClassIndexOf(component);
    std::vector<int32_t>& row = Table().rows[static_cast<size_t>(component.classIndex_)];
    // Rows grow on demand: asking for type 5 on a row of two cells makes it six, the new ones
    // kUnknown.
    if (type >= row.size()) row.resize(type + 1, kUnknown);
    // This reference lasts only until the row is resized, so the probe must not look up further
    // types on the same class.
    int32_t& cell = row[type];
    if (cell == kUnknown) {
        auto* self = const_cast<Component*>(&component);
        void* cast = probe(self);
        // Objects of one dynamic class share a layout, so the offset measured on this one serves
        // them all.
        cell = cast ? static_cast<int32_t>(static_cast<char*>(cast) - reinterpret_cast<char*>(self)) : kNoCast;
    }
    return cell == kNoCast ? kNone : cell;
}

std::ptrdiff_t ComponentCasts::ObjectOffset(const Object& object, ComponentTypeId type, ObjectProbe probe) {
    auto& objects = Table().objects;
    const ObjectKey key{&typeid(object), type};
    auto it = objects.find(key);
    if (it == objects.end()) {
        auto* self = const_cast<Object*>(&object);
        void* cast = probe(self);
        const int32_t offset =
            cast ? static_cast<int32_t>(static_cast<char*>(cast) - reinterpret_cast<char*>(self)) : kNoCast;
        it = objects.emplace(key, offset).first;
    }
    return it->second == kNoCast ? kNone : it->second;
}

}  // namespace engine
