// Mersenne-twister backed random service.
#include "engine/runtime/Random.h"

#include <utility>

namespace engine {

Random::Random() : gen_(std::random_device{}()) {}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int32_t>(dist(gen_));
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive < min) std::swap(min, maxInclusive);
    if (maxInclusive == min) return min;
    uint32_t bits = static_cast<uint32_t>(gen_());
    // As floats, the divisor and the largest draws both round to 2^32, so unit can be exactly 1.
    float unit = static_cast<float>(bits) / static_cast<float>(0xFFFFFFFFu);  // both ends reachable
    return min + (maxInclusive - min) * unit;
}

// Draws from the device, not gen_, so Seed has no effect on it.
uint32_t Random::CryptoSeed() { return std::random_device{}(); }

}  // namespace engine
