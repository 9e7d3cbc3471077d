// Rewrites the reference fields of a copied record: a reference to an object that was copied along
// with it is pointed at the copy; any other reference is kept as it is. Walks lists, optionals, maps
// and nested records; other types hold no references.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/serial/OrderedMap.h"

namespace engine {

// Instance id of an original object -> instance id of its copy.
class IdRemap {
public:
    void Add(InstanceId original, InstanceId copy) { map_[original] = copy; }
    InstanceId Map(InstanceId id) const {
        auto it = map_.find(id);
        return it == map_.end() ? id : it->second;
    }
    size_t size() const { return map_.size(); }

private:
    std::unordered_map<InstanceId, InstanceId> map_;
};

namespace serial_detail {
template <class T>
struct RefTraits {
    static constexpr bool kRef = false, kVector = false, kOptional = false, kMap = false;
};
template <class T>
struct RefTraits<Ref<T>> : RefTraits<void> {
    static constexpr bool kRef = true;
};
template <class T, class A>
struct RefTraits<std::vector<T, A>> : RefTraits<void> {
    static constexpr bool kVector = true;
};
template <class T>
struct RefTraits<std::optional<T>> : RefTraits<void> {
    static constexpr bool kOptional = true;
};
template <class K, class V>
struct RefTraits<OrderedMap<K, V>> : RefTraits<void> {
    static constexpr bool kMap = true;
};
}  // namespace serial_detail

template <class T>
void RemapRefs(T& value, const IdRemap& remap) {
    using Traits = serial_detail::RefTraits<T>;
    if constexpr (Traits::kRef) {
        value = T::FromId(remap.Map(value.id()));
    } else if constexpr (Traits::kVector) {
        if constexpr (!std::is_same_v<typename T::value_type, bool>) {
            for (auto& item : value) RemapRefs(item, remap);
        }
    } else if constexpr (Traits::kOptional) {
        if (value) RemapRefs(*value, remap);
    } else if constexpr (Traits::kMap) {
        for (auto& entry : value) RemapRefs(entry.second, remap);
    } else if constexpr (Record<T>) {
        ForEachField<T>([&](const auto& field) { RemapRefs(value.*field.member, remap); });
    }
}

}  // namespace engine
