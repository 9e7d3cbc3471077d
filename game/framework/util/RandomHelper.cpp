// The weighted draw and its per-call generator.
#include "framework/util/RandomHelper.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

#include "engine/runtime/Engine.h"
#include "framework/log/LogUtil.h"

// Turns a list of weights into the indices of the winners. Each call seeds its own generator,
// gives every non-zero weight a random score and sorts the scores from high to low. The result is
// cut at count and can be shorter when weights of 0 were passed over.
std::vector<size_t> RandomHelper::RankByWeight(std::span<const int32_t> weights, size_t count) {
    // Summed in 64 bits: large table weights must not wrap into a negative range.
    const int64_t sum = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    if (sum < 0) {
        LogUtil::LogError("RandomHelper: weights sum to {0}, below 0; nothing is drawn", sum);
        return {};
    }
    std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    // A sum of 0 would put the upper bound at -1, below the lower one, which the distribution does
    // not allow.
    std::uniform_int_distribution<int64_t> draw(0, sum > 0 ? sum - 1 : 0);
    std::vector<std::pair<size_t, int64_t>> scores;  // (index, score)
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] == 0) continue;
        // With weights 30 and 10, r runs from 0 to 39, so the scores span 31 to 70 and 11 to 50.
        scores.emplace_back(i, weights[i] + draw(generator) + 1);
    }
    std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<size_t> ranked;
    ranked.reserve(std::min(count, scores.size()));
    for (size_t k = 0; k < scores.size() && k < count; ++k) ranked.push_back(scores[k].first);
    return ranked;
}

int32_t RandomHelper::GetRandomSeed() {
    const uint32_t bits =
        engine::Engine::HasInstance() ? engine::Engine::Instance().random().CryptoSeed() : std::random_device{}();
    return static_cast<int32_t>(bits);
}
