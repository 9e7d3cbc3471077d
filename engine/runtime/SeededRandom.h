// The random service of a replayable run: one seeded sequence answers every draw, the per-call seeds
// of generators made for one call (weighted choices) included, so the seed decides everything drawn.
#pragma once

#include <cstdint>

#include "engine/runtime/Random.h"

namespace engine {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint32_t seed) : Random(seed) {}

    // Two 16-bit draws of the sequence, high half first.
    uint32_t CryptoSeed() override {
        const auto high = static_cast<uint32_t>(Range(0, 0x10000));
        return high << 16 | static_cast<uint32_t>(Range(0, 0x10000));
    }
};

}  // namespace engine
