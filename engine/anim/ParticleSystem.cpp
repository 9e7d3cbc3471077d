// Particle timing (emission window, the lifetime of the last particle, the end of a one-shot) and the
// particles: the rate and the bursts of each step, the start shape and ranges, the pool's motion.
// Deactivation stops the system and clears it; with playOnAwake the next activation plays it again.
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/SkeletonSprites.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/texture/Sprite.h"

namespace engine {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
// Bounds on what a template may ask for.
constexpr float kMaxRate = 1000.0f;         // particles a second
constexpr size_t kMaxBursts = 8;            // bursts of a cycle that count
constexpr int32_t kMaxBurstCycles = 4;      // cycles of bursts one step may fire (a long frame)
constexpr float kMinLifetime = 1e-3f;

float Pick(const ParticleRange& range, float unit) {
    const float lo = ParticleBounded(range.min), hi = ParticleBounded(range.max);
    return lo + (hi - lo) * unit;
}
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    sceneObject()->GetComponentsInChildren(systems, false);
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
        systems.insert(systems.begin(), this);
    for (ParticleSystem* system : systems) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.particlesUntil_ = -kNever;
        ps.pool_.Clear();
    });
}

// Every play starts the random stream again from the seed: the same seed gives the same particles.
void ParticleSystem::PlaySelf() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0;
    particlesUntil_ = -kNever;
    emitCarry_ = 0.0;
    pool_.Reset(main_.maxParticles, randomSeed());
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particlesUntil_ = -kNever;
        pool_.Clear();
    }
}

void ParticleSystem::SetSpriteName(std::string name) {
    if (name == sprite_) return;
    sprite_ = std::move(name);
    spriteLookedUp_ = false;
}

const Sprite* ParticleSystem::sprite() const {
    if (!spriteLookedUp_) {
        resolvedSprite_ = sprite_.empty() ? nullptr : SkeletonSprites::Resolve(sprite_);
        spriteLookedUp_ = true;
    }
    return resolvedSprite_.get();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && time_ >= main_.startDelay && time_ < EmissionEnd();
}

double ParticleSystem::EmissionEnd() const {
    return main_.loop ? kNever : static_cast<double>(main_.startDelay) + main_.duration;
}

float ParticleSystem::EndTime() const {
    if (main_.loop) return std::numeric_limits<float>::infinity();
    return main_.startDelay + main_.duration + main_.startLifetime;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!playing_ && !HasParticles()) {
        pool_.Clear();
        return;
    }
    const double step = static_cast<double>(deltaTime) * main_.simulationSpeed;
    const double from = time_;
    if (step > 0.0) time_ += step;
    pool_.Step(static_cast<float>(time_ - from), ParticleBounded(main_.gravity));
    if (!playing_) return;
    EmitBetween(from, time_);
    if (time_ >= main_.startDelay) particlesUntil_ = std::min(time_, EmissionEnd()) + main_.startLifetime;
    if (!main_.loop && time_ >= EmissionEnd() + main_.startLifetime) {
        playing_ = false;  // a one-shot is over: its last particle has died with it
        particlesUntil_ = -kNever;
        pool_.Clear();
    }
}

// The rate's share of [from, to) inside the emission window, carried over between steps, and the
// bursts whose moments fall in it.
void ParticleSystem::EmitBetween(double from, double to) {
    const double low = std::max(from, static_cast<double>(main_.startDelay)), high = std::min(to, EmissionEnd());
    if (!(high > low)) return;
    const float rate = std::isfinite(emission_.rateOverTime) ? std::clamp(emission_.rateOverTime, 0.0f, kMaxRate) : 0.0f;
    emitCarry_ += static_cast<double>(rate) * (high - low);
    const double whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    const int32_t fromRate = static_cast<int32_t>(std::min(whole, static_cast<double>(ParticlePool::kMaxCapacity)));
    Emit(fromRate + BurstsBetween(low, high));
}

int32_t ParticleSystem::BurstsBetween(double low, double high) const {
    const double cycle = main_.duration;
    if (!(cycle > 0.0)) return 0;
    int64_t total = 0;
    for (size_t b = 0; b < emission_.bursts.size() && b < kMaxBursts; ++b) {
        const ParticleBurst& burst = emission_.bursts[b];
        if (!(burst.time >= 0.0f && burst.time < cycle) || burst.count <= 0) continue;
        const double first = main_.startDelay + static_cast<double>(burst.time);  // its moment in cycle 0
        const double k0 = std::ceil((low - first) / cycle), k1 = std::ceil((high - first) / cycle) - 1.0;
        const double lowest = std::max(k0, 0.0), highest = main_.loop ? k1 : std::min(k1, 0.0);
        if (highest < lowest) continue;
        const int64_t cycles = std::min<int64_t>(static_cast<int64_t>(highest - lowest) + 1, kMaxBurstCycles);
        total += cycles * std::min(burst.count, ParticlePool::kMaxCapacity);
    }
    return static_cast<int32_t>(std::min<int64_t>(total, ParticlePool::kMaxCapacity));
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count && pool_.size() < pool_.capacity(); ++i) pool_.Add(Spawn());
}

// A new particle from the shape and the start ranges; in world space it is placed by the object now.
Particle ParticleSystem::Spawn() {
    constexpr float kTurn = 6.28318530718f;
    const float radius = std::fabs(ParticleBounded(shape_.radius));
    const float azimuth = pool_.NextUnit() * kTurn;
    const float reach = radius * std::sqrt(pool_.NextUnit());  // uniform over the disc
    Particle p;
    if (shape_.shapeType == "circle") {
        p.position = {std::cos(azimuth) * reach, std::sin(azimuth) * reach, 0.0f};
        p.velocity = {std::cos(azimuth), std::sin(azimuth), 0.0f};
    } else if (shape_.shapeType == "point") {
        p.velocity = {std::cos(azimuth), std::sin(azimuth), 0.0f};
    } else {  // "cone"
        p.position = {std::cos(azimuth) * reach, 0.0f, std::sin(azimuth) * reach};
        const float tilt =
            glm::radians(std::clamp(ParticleBounded(shape_.angle), 0.0f, 180.0f)) * pool_.NextUnit();
        const float turn = pool_.NextUnit() * kTurn;
        p.velocity = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    }
    p.velocity *= Pick(main_.startSpeed, pool_.NextUnit());
    p.size = std::fabs(Pick(main_.startSize, pool_.NextUnit()));
    p.rotation = Pick(main_.startRotation, pool_.NextUnit());
    p.rotationSpeed = Pick(main_.rotationSpeed, pool_.NextUnit());
    const float spread = std::isfinite(main_.lifetimeSpread) ? std::clamp(main_.lifetimeSpread, 0.0f, 1.0f) : 0.0f;
    p.lifetime = std::max(kMinLifetime, main_.startLifetime * (1.0f - spread * pool_.NextUnit()));
    if (worldSpace()) {
        const Transform& t = sceneObject()->transform();
        p.position = glm::vec3(t.localToWorldMatrix() * glm::vec4(p.position, 1.0f));
        p.velocity = t.rotation() * p.velocity;
    }
    return p;
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
