// Particle timing: emission window, the lifetime of the last particle, and the end of a one-shot.
// Deactivation stops the system and clears it; with playOnAwake the next activation plays it again.
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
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
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particlesUntil_ = -kNever; });
}

void ParticleSystem::PlaySelf() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0;
    particlesUntil_ = -kNever;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particlesUntil_ = -kNever;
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
    if (!playing_ && !HasParticles()) return;
    const double step = static_cast<double>(deltaTime) * main_.simulationSpeed;
    if (step > 0.0) time_ += step;
    if (!playing_) return;
    if (time_ >= main_.startDelay) particlesUntil_ = std::min(time_, EmissionEnd()) + main_.startLifetime;
    if (!main_.loop && time_ >= EmissionEnd() + main_.startLifetime) {
        playing_ = false;  // a one-shot is over: its last particle has died with it
        particlesUntil_ = -kNever;
    }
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
