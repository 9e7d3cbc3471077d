// Weighted choice among RandomObject records. Every item with a non-zero weight scores
// Weight + r + 1, r drawn afresh per item from 0 .. sum of weights - 1, and the highest scores win:
// the weight is an advantage over a common draw, deliberately not a proportional chance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/util/RandomObject.h"

// A weighted list is a std::vector of records derived from RandomObject, or of raw or smart pointers
// to such records (lists that share their records with another list). Results point at the records
// themselves and stay valid while the list is left unchanged.
class RandomHelper {
public:
    // Up to `count` items, highest score first (items of weight 0 never). When count < 1 or count is at
    // least the list's size, every item of the list in its own order, weight 0 included.
    template <class List>
    static auto GetRandomList(List& list, int32_t count);

    // One item by weight: nullptr for an empty list or when every weight is 0; a list of one item
    // always yields that item, whatever its weight.
    template <class List>
    static auto GetRandomObject(List& list);

private:
    template <class Item>
    static auto ItemPointer(Item& item) {
        if constexpr (std::is_base_of_v<RandomObject, std::remove_const_t<Item>>) {
            return &item;
        } else {
            return std::to_address(item);  // raw or smart pointer
        }
    }
    template <class Item>
    static int32_t WeightOf(const Item& item) {
        const auto* record = ItemPointer(item);
        return record ? record->Weight : 0;
    }

    // Indices of the winning items for 1 <= count < weights.size(). The pseudo-random generator is made
    // for this call from GetRandomSeed; equal scores keep list order. A negative sum of weights is bad
    // table data: logged as an error, and nothing wins.
    static std::vector<size_t> RankByWeight(std::span<const int32_t> weights, size_t count);
    // Four bytes of the engine's secure random source, as a signed 32-bit number.
    static int32_t GetRandomSeed();
};

template <class List>
auto RandomHelper::GetRandomList(List& list, int32_t count) {
    std::vector<decltype(ItemPointer(list.front()))> result;
    if (count < 1 || static_cast<size_t>(count) >= list.size()) {
        result.reserve(list.size());
        for (auto& item : list) result.push_back(ItemPointer(item));
        return result;
    }
    std::vector<int32_t> weights;
    weights.reserve(list.size());
    for (const auto& item : list) weights.push_back(WeightOf(item));
    for (size_t index : RankByWeight(weights, static_cast<size_t>(count))) result.push_back(ItemPointer(list[index]));
    return result;
}

template <class List>
auto RandomHelper::GetRandomObject(List& list) {
    auto picked = GetRandomList(list, 1);
    return picked.empty() ? nullptr : picked.front();
}
