// Shared steps of the table builders: unique-key maps, groups by field and groups continued by rows
// whose id is 0 or below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/config/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/serial/OrderedMap.h"
#include "engine/text/Format.h"

namespace table_build {

template <class K>
void ReportDuplicate(std::string_view table, const K& key) {
    engine::Log::Warning(engine::Format("Cfg/{0}: a second row with the key {1} is ignored", table, key));
}

// A second row with a taken key is a fault of the table: the first row stays, the later one is reported.
template <class K, class V>
void AddUnique(engine::OrderedMap<K, V>& map, const K& key, V row, std::string_view table) {
    if (map.contains(key)) return ReportDuplicate(table, key);
    map.try_emplace(key, std::move(row));
}

// The map of a table built by Create, or an empty one before Create.
template <class K, class V>
const engine::OrderedMap<K, V>& BuiltOrEmpty(const std::optional<engine::OrderedMap<K, V>>& slot) {
    static const engine::OrderedMap<K, V> kEmpty;
    return slot ? *slot : kEmpty;
}

template <class K, class V, class KeyOf>
void FillUnique(engine::OrderedMap<K, V>& map, std::vector<V>& rows, KeyOf keyOf, std::string_view table) {
    map.reserve(rows.size());
    for (V& row : rows) {
        K key = keyOf(row);
        AddUnique(map, key, std::move(row), table);
    }
}

// Rows appended to the list of their key, in file order.
template <class V, class KeyOf>
void FillGroups(engine::OrderedMap<int32_t, std::vector<V>>& map, std::vector<V>& rows, KeyOf keyOf) {
    for (V& row : rows) {
        const int32_t key = keyOf(row);
        map[key].push_back(std::move(row));
    }
}

// A row with an id above 0 starts (or rejoins) the group of that id; a row with 0 or below continues the
// current group. Rows before the first positive id join group 0 when `keepLeading`, else no group.
template <class V, class IdOf>
void FillContinuedGroups(engine::OrderedMap<int32_t, std::vector<V>>& map, std::vector<V>& rows, IdOf idOf,
                         bool keepLeading) {
    int32_t current = 0;
    for (V& row : rows) {
        if (idOf(row) > 0) current = idOf(row);
        if (current > 0 || keepLeading) map[current].push_back(std::move(row));
    }
}

// The map of a table built on first use: made empty and stored first, then filled from the table's rows.
template <class K, class V, class KeyOf>
const engine::OrderedMap<K, V>& UniqueOnce(std::optional<engine::OrderedMap<K, V>>& slot,
                                           std::string_view table, KeyOf keyOf) {
    if (slot) return *slot;
    slot.emplace();
    std::vector<V> rows = ConfigManager::LoadCfg<V>().value_or(std::vector<V>{});
    FillUnique(*slot, rows, keyOf, table);
    return *slot;
}

template <class T>
std::vector<T> Rows() {
    return ConfigManager::LoadCfg<T>().value_or(std::vector<T>{});
}

template <class T>
void AppendIfAbsent(std::vector<T>& list, const T& value) {
    for (const T& item : list) {
        if (item == value) return;
    }
    list.push_back(value);
}

}  // namespace table_build
