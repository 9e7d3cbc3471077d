// The kinds of unmet parts of an unlock condition, in the order a refusal names them.
#pragma once

#include <cstdint>

enum class ConditionEnum : int32_t { Ornament = 0, Popularity = 1, StoreLevel = 2, Prop = 3 };
