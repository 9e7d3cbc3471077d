// The kinds of visitors of the school.
#pragma once

#include <cstdint>

enum class EGuestType : int32_t { NONE = 0, BLACK_MAN = 1 };
