// A particle effect: when it emits, how long its last particle lives, when it is over, and the
// particles themselves (a fixed pool, emitted at a rate and in bursts from a shape, sized and coloured
// over their lifetime, from a random stream of its own seed). FrameRenderer draws them.
// Template fields: "main" (ParticleMainModule), "emission", "shape", "sizeOverLifetime",
// "colorOverLifetime" (ParticleModules.h), "sprite" ("Atlas$name"), "randomSeed", "sortingLayerName",
// "sortingOrder". Counts and rates are bounded where they are used, so hostile values stay harmless.
//
// After Play the system waits startDelay, emits for `duration` (for ever when looping), and is over
// startLifetime after its last emission: a non-looping system stops by itself at EndTime(). Times
// are simulation seconds: the frame time × simulationSpeed.
#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <tuple>

#include "engine/anim/ParticleMainModule.h"
#include "engine/anim/ParticleModules.h"
#include "engine/anim/ParticlePool.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"

namespace engine {

class Sprite;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public RendererComponent {
public:
    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }

    // Starts from time 0 unless already playing; with children, the particle systems of active
    // descendants too. A system whose object is inactive does not play.
    void Play(bool withChildren = true);
    // Ends emission; the living particles run out their lifetime unless cleared.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the living particles (a stopped system is then over at once).
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && !HasParticles(); }
    // Whether it plays or still has particles.
    bool IsAlive() const { return !isStopped(); }
    // Simulation seconds since Play.
    float time() const { return static_cast<float>(time_); }
    // Simulation seconds from Play to the end of a non-looping system; infinity when looping.
    float EndTime() const;

    // Advances by `deltaTime` seconds of frame time (× simulationSpeed): what every frame does.
    void Simulate(float deltaTime);

    ParticleEmission& emission() { return emission_; }
    ParticleShape& shape() { return shape_; }
    ParticleCurve& sizeOverLifetime() { return sizeOverLifetime_; }
    ParticleGradient& colorOverLifetime() { return colorOverLifetime_; }
    const ParticleCurve& sizeOverLifetime() const { return sizeOverLifetime_; }
    const ParticleGradient& colorOverLifetime() const { return colorOverLifetime_; }
    uint32_t randomSeed() const { return static_cast<uint32_t>(randomSeed_); }
    // Takes effect at the next Play.
    void SetRandomSeed(uint32_t seed) { randomSeed_ = static_cast<int64_t>(seed); }
    const std::string& spriteName() const { return sprite_; }
    void SetSpriteName(std::string name);

    // The living particles, in the simulation space (worldSpace()), and the pool's room.
    std::span<const Particle> particles() const { return pool_.particles(); }
    size_t particleCapacity() const { return pool_.capacity(); }
    bool worldSpace() const { return main_.simulationSpace == "world"; }
    // The picture named by "sprite", looked up once per name; null when there is none.
    const Sprite* sprite() const;

    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<RendererComponent>(),
                              std::tuple{Field("main", &ParticleSystem::main_),
                                         Field("emission", &ParticleSystem::emission_),
                                         Field("shape", &ParticleSystem::shape_),
                                         Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_),
                                         Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_),
                                         Field("sprite", &ParticleSystem::sprite_),
                                         Field("randomSeed", &ParticleSystem::randomSeed_)});
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct FieldAccess;

    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    bool HasParticles() const { return time_ < particlesUntil_; }
    double EmissionEnd() const;
    void EmitBetween(double from, double to);
    int32_t BurstsBetween(double from, double to) const;
    void Emit(int32_t count);
    Particle Spawn();

    ParticleMainModule main_;
    ParticleEmission emission_;
    ParticleShape shape_;
    ParticleCurve sizeOverLifetime_;
    ParticleGradient colorOverLifetime_;
    std::string sprite_;
    int64_t randomSeed_ = 1;
    ParticlePool pool_;
    double emitCarry_ = 0.0;  // the part of a particle the rate has owed since the last one
    mutable std::shared_ptr<Sprite> resolvedSprite_;
    mutable bool spriteLookedUp_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    // Simulation time at which the last particle dies; -inf when there is none.
    double particlesUntil_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine
