// A map keyed by two values: the first picks an inner map, the second an entry in it. Reading the
// inner map of a first key makes an empty one when it is missing. Kept for callers; no code uses it yet.
#pragma once

#include <map>

template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
    std::map<T2, T3>& operator[](const T1& first) { return mMap[first]; }

    bool ContainsKey(const T1& first, const T2& second) const {
        auto it = mMap.find(first);
        return it != mMap.end() && it->second.contains(second);
    }

    size_t Count() const { return mMap.size(); }

private:
    std::map<T1, std::map<T2, T3>> mMap;
};
