// The simulation's random service scripted for tests: each kind of draw takes the next scripted value
// of its own queue, and falls back to a fixed answer (the low end, or the first positive weight) when
// its queue is empty. Every draw is logged, so a test can see what was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "simulation/world/SimRandom.h"

namespace simtest {

class ScriptedSimRandom : public SimRandom {
public:
    int32_t Range(int32_t min, int32_t maxExclusive) override {
        ++intDraws;
        if (maxExclusive <= min) return min;
        int32_t v = min;
        if (!ints.empty()) {
            v = ints.front();
            ints.pop_front();
        }
        return v < min ? min : (v >= maxExclusive ? maxExclusive - 1 : v);
    }
    float Range(float min, float maxInclusive) override {
        ++floatDraws;
        if (floats.empty()) return min;
        const float t = floats.front();  // a fraction of the range
        floats.pop_front();
        return min + (maxInclusive - min) * t;
    }
    float Value() override {
        ++valueDraws;
        if (values.empty()) return fallbackValue;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    int32_t PickWeighted(std::span<const int32_t> weights) override {
        ++weightedDraws;
        weightLog.emplace_back(weights.begin(), weights.end());
        if (!picks.empty()) {
            const int32_t v = picks.front();
            picks.pop_front();
            if (v >= 0 && static_cast<size_t>(v) < weights.size()) return v;
        }
        if (weights.size() == 1) return 0;
        for (size_t i = 0; i < weights.size(); ++i)
            if (weights[i] > 0) return static_cast<int32_t>(i);
        return -1;
    }

    std::deque<int32_t> ints;      // Range(int, int)
    std::deque<float> floats;      // Range(float, float), as fractions of the range
    std::deque<float> values;      // Value()
    std::deque<int32_t> picks;     // PickWeighted, as indices
    float fallbackValue = 1.0f;    // no chance "at or below" a probability below 1
    int intDraws = 0, floatDraws = 0, valueDraws = 0, weightedDraws = 0;
    std::vector<std::vector<int32_t>> weightLog;  // the weights of every weighted draw
};

}  // namespace simtest
