// The random service: a seeded one is the run's only source (its per-call seeds follow the seed too),
// a default one still draws its per-call seeds from the system.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/runtime/SeededRandom.h"

namespace engine {
namespace {

std::vector<uint64_t> Draws(Random& random) {
    std::vector<uint64_t> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<uint64_t>(random.Range(0, 1'000'000)));
        out.push_back(random.CryptoSeed());
        out.push_back(static_cast<uint64_t>(random.Value() * 1e6f));
    }
    return out;
}

TEST(RandomTest, TwoServicesWithOneSeedDrawTheSameNumbersPerCallSeedsIncluded) {
    SeededRandom a(42);
    SeededRandom b(42);
    SeededRandom c(43);
    EXPECT_EQ(Draws(a), Draws(b));
    EXPECT_NE(Draws(a), Draws(c));
}

// Both halves of a per-call seed vary: a seed that kept one half fixed would give 65536 generators.
TEST(RandomTest, ASeededPerCallSeedSpansAllThirtyTwoBits) {
    SeededRandom random(7);
    std::set<uint32_t> highs;
    std::set<uint32_t> lows;
    for (int i = 0; i < 64; ++i) {
        const uint32_t seed = random.CryptoSeed();
        highs.insert(seed >> 16);
        lows.insert(seed & 0xFFFF);
    }
    EXPECT_GT(highs.size(), 60u);
    EXPECT_GT(lows.size(), 60u);
}

TEST(RandomTest, ADefaultServiceDrawsItsPerCallSeedsFromTheSystem) {
    Random a(42);
    Random b(42);
    std::vector<uint32_t> fromA;
    std::vector<uint32_t> fromB;
    for (int i = 0; i < 4; ++i) {
        fromA.push_back(a.CryptoSeed());
        fromB.push_back(b.CryptoSeed());
    }
    EXPECT_NE(fromA, fromB) << "the same seed, yet per-call seeds from the secure source";
}

}  // namespace
}  // namespace engine
