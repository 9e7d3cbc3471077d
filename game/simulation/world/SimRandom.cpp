// The default random service: the engine's random numbers and the framework's weighted choice.
#include "simulation/world/SimRandom.h"

#include "engine/runtime/Engine.h"
#include "framework/util/RandomHelper.h"

// Forwards plain draws to the engine's generator and turns the framework's weighted choice into an
// index. The shared instance is created on first use, so after Set(nullptr) the next Instance call
// builds a default one.
int32_t SimRandom::Range(int32_t min, int32_t maxExclusive) {
    return engine::Engine::Instance().random().Range(min, maxExclusive);
}

float SimRandom::Range(float min, float maxInclusive) {
    return engine::Engine::Instance().random().Range(min, maxInclusive);
}

float SimRandom::Value() { return engine::Engine::Instance().random().Value(); }

int32_t SimRandom::PickWeighted(std::span<const int32_t> weights) {
    mScratch.resize(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) mScratch[i].Weight = weights[i];
    const RandomObject* picked = RandomHelper::GetRandomObject(mScratch);
    // The picked record lies inside mScratch, so its distance from the start is the index: the
    // third record gives 2.
    return picked ? static_cast<int32_t>(picked - mScratch.data()) : -1;
}

SimRandom& SimRandom::Instance() {
    if (!sInstance) sInstance = std::make_unique<SimRandom>();
    return *sInstance;
}

void SimRandom::Set(std::unique_ptr<SimRandom> random) { sInstance = std::move(random); }
