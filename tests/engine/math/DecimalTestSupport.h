// Test helpers for Decimal: readable failure output and a terse literal.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "engine/math/Decimal.h"

namespace engine {

inline void PrintTo(const Decimal& value, std::ostream* os) {
    *os << value.ToString();
}

// Parses a literal the test relies on; a typo fails the test instead of silently becoming zero.
inline Decimal Dec(std::string_view text) {
    const auto parsed = Decimal::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << "bad test literal: " << text;
    return parsed.value_or(Decimal());
}

}  // namespace engine
