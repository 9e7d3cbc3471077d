// The particle pool: swap-remove of the dead keeps the living packed at the front.
#include "engine/anim/ParticlePool.h"

#include <algorithm>

namespace engine {

void ParticlePool::Reset(int32_t capacity, uint32_t seed) {
    const size_t room = static_cast<size_t>(std::clamp(capacity, int32_t{0}, kMaxCapacity));
    if (particles_.size() != room) particles_.resize(room);
    count_ = 0;
    state_ = seed;
}

bool ParticlePool::Add(const Particle& particle) {
    if (count_ >= particles_.size()) return false;
    particles_[count_++] = particle;
    return true;
}

void ParticlePool::Step(float seconds, float gravity) {
    for (size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (!(p.age < p.lifetime)) {
            p = particles_[--count_];
            continue;
        }
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.rotationSpeed * seconds;
        ++i;
    }
}

// SplitMix64: small, fast and the same on every platform.
float ParticlePool::NextUnit() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

}  // namespace engine
