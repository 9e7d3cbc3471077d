// Random numbers as a replaceable service: an int range with exclusive maximum, a float range with
// inclusive maximum, a unit value, and a seed drawn from the operating system's secure source.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();
    explicit Random(uint32_t seed) : gen_(seed) {}
    virtual ~Random() = default;

    // [min, max); min when max <= min.
    virtual int32_t Range(int32_t min, int32_t maxExclusive);
    // [min, max]; the bounds may come in either order.
    virtual float Range(float min, float maxInclusive);
    // [0, 1]
    virtual float Value() { return Range(0.0f, 1.0f); }
    // A seed from the secure source, for generators that must not be predictable.
    virtual uint32_t CryptoSeed();
    void Seed(uint32_t seed) { gen_.seed(seed); }

private:
    std::mt19937 gen_;
};

}  // namespace engine
