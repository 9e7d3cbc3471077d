// The parameter array handed to panels, events and states: any values, read by the receiver by type.
#pragma once

#include <any>
#include <cstddef>
#include <vector>

using ObjectArray = std::vector<std::any>;

// The value at `index` as T, or `fallback` when absent or of another type.
template <class T>
T ParamAt(const ObjectArray& params, size_t index, T fallback = T{}) {
    if (index >= params.size()) return fallback;
    if (const T* v = std::any_cast<T>(&params[index])) return *v;
    return fallback;
}
