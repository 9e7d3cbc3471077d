// A particle system's living particles: a pool of fixed capacity, filled by Add and aged by Step, with
// a random stream of its own from a seed (never the game's, which record and replay depend on).
// Room is taken when the capacity grows, never per frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // in the system's simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees a second
};

class ParticlePool {
public:
    static constexpr int32_t kMaxCapacity = 1000;

    // Empties the pool, holds room for `capacity` particles (within 0..kMaxCapacity) and restarts the
    // random stream from `seed`.
    void Reset(int32_t capacity, uint32_t seed);
    // False, adding nothing, when the pool is full.
    bool Add(const Particle& particle);
    // Ages and moves every particle by `seconds`, gravity pulling towards -y; the dead leave the pool.
    void Step(float seconds, float gravity);
    void Clear() { count_ = 0; }

    size_t size() const { return count_; }
    size_t capacity() const { return particles_.size(); }
    std::span<const Particle> particles() const { return {particles_.data(), count_}; }

    // The next value of the pool's stream, in [0, 1).
    float NextUnit();

private:
    std::vector<Particle> particles_;
    size_t count_ = 0;
    uint64_t state_ = 0;
};

}  // namespace engine
