// A map that remembers insertion order, for data whose order can be observed (iteration, saving).
// Lookups go through a hash index; erase keeps the order of the remaining entries (O(n)).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Entries sit in a vector in insertion order, while a hash index maps each key to its position
// there. Both must change together: every key occurs once in each, and index_[key] is the offset
// of its entry. Iterators expose the key as mutable, but only the value may be changed through
// them, since the index would not follow. Growth of the vector invalidates iterators and pointers
// to values.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first position and takes its last value: {a,1}, {b,2}, {a,3}
    // becomes a=3, b=2.
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }

    // The value under `key`, or nullptr: the no-throw form of at().
    V* Get(const K& key) {
        // The pointer aims into the vector, so don't hold it across an insertion or erase.
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    // A new key is appended with a value-initialised V.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // For a key already present, nothing is constructed and args are not moved from; the second
    // result is false.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        auto it = index_.find(key);
        if (it != index_.end()) return {begin() + static_cast<std::ptrdiff_t>(it->second), false};
        // The size before the append is the new entry's position, so this has to run before
        // emplace_back.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {std::prev(end()), true};
    }

    // An existing key keeps its position and takes the new value.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        // V must be default-constructible and assignable: a new key first gets an empty value,
        // then the assignment below fills it.
        auto [it, inserted] = try_emplace(key);
        it->second = std::forward<M>(value);
        return {it, inserted};
    }

    size_t erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        // Copied out first, because erasing from the index invalidates the iterator.
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        // Later entries have moved down one place, so their stored positions follow: erasing b
        // from a=0, b=1, c=2 leaves a=0, c=1. This visits the whole index.
        for (auto& slot : index_) {
            if (slot.second > at) --slot.second;
        }
        return 1;
    }

    // Order counts: the same pairs inserted in a different order compare unequal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace engine
