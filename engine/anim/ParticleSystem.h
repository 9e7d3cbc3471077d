// The timing of a particle effect without its particles: when it emits, how long its last particle
// lives, and when it is over. Nothing is drawn; the sorting fields come from RendererComponent.
// Template fields: "main" (ParticleMainModule), "sortingLayerName", "sortingOrder".
//
// After Play the system waits startDelay, emits for `duration` (for ever when looping), and is over
// startLifetime after its last emission: a non-looping system stops by itself at EndTime(). Times
// are simulation seconds: the frame time × simulationSpeed.
#pragma once

#include <limits>
#include <tuple>

#include "engine/anim/ParticleMainModule.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"

namespace engine {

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

    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<RendererComponent>(),
                              std::tuple{Field("main", &ParticleSystem::main_)});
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

    ParticleMainModule main_;
    bool playing_ = false;
    double time_ = 0.0;
    // Simulation time at which the last particle dies; -inf when there is none.
    double particlesUntil_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine
