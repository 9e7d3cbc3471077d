// The cross-cast table: offsets by dynamic type and the pair of types cast between.
#include "engine/core/CrossCast.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

// Remembers how far apart two subobjects of one object lie, per dynamic type and per pair of
// types. A miss runs the probe and stores its answer, a failed cast included, so a hit needs only
// the table.
constexpr int32_t kNoCast = std::numeric_limits<int32_t>::min();

// The source type belongs in the key because the offset is measured from that subobject.
struct Key {
    const std::type_info* dynamicType;
    ComponentTypeId from;
    ComponentTypeId to;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        // Packs both 32-bit ids into one word: from 1 and to 2 give 0x100000002.
        const size_t types = (static_cast<size_t>(k.from) << 32) | k.to;
        return std::hash<const void*>()(k.dynamicType) ^ (types * 0x9E3779B97F4A7C15ull);
    }
};

std::unordered_map<Key, int32_t, KeyHash>& Table() {
    static std::unordered_map<Key, int32_t, KeyHash> table;
    return table;
}

}  // namespace

std::ptrdiff_t CrossCasts::Offset(const std::type_info& dynamicType, ComponentTypeId from, ComponentTypeId to,
                                  void* self, Probe probe) {
    auto& table = Table();
    const Key key{&dynamicType, from, to};
    auto it = table.find(key);
    if (it == table.end()) {
        void* cast = probe(self);
        const int32_t offset =
            cast ? static_cast<int32_t>(static_cast<char*>(cast) - static_cast<char*>(self)) : kNoCast;
        it = table.emplace(key, offset).first;
    }
    // Translated because callers test for kNone; otherwise the marker would be added as an offset.
    return it->second == kNoCast ? ComponentCasts::kNone : it->second;
}

}  // namespace engine
