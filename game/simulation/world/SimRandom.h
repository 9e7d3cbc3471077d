// The one random service of the school simulation: every draw (kinds, cars, phases, picks, chances,
// landing places, stroll points) goes through it, so tests replace it with a scripted one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/util/RandomObject.h"

class SimRandom {
public:
    virtual ~SimRandom() = default;

    // [min, maxExclusive); min when maxExclusive <= min.
    virtual int32_t Range(int32_t min, int32_t maxExclusive);
    // [min, maxInclusive].
    virtual float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    virtual float Value();
    // The index drawn by weight with the framework's weighted choice, -1 for an empty list or when
    // every weight is 0 (a list of one item always yields it).
    virtual int32_t PickWeighted(std::span<const int32_t> weights);

    // A record of `list` drawn by weight, or null; the weights are gathered into a reused buffer.
    template <class T>
    T* PickObject(std::vector<T>& list) {
        mWeights.clear();
        for (const T& item : list) mWeights.push_back(static_cast<const RandomObject&>(item).Weight);
        const int32_t index = PickWeighted(mWeights);
        return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
    }

    // The service in use: the engine's random numbers until a test installs another.
    static SimRandom& Instance();
    // Installs `random` (null restores the default).
    static void Set(std::unique_ptr<SimRandom> random);

private:
    std::vector<int32_t> mWeights;
    std::vector<RandomObject> mScratch;
    static inline std::unique_ptr<SimRandom> sInstance;
};
