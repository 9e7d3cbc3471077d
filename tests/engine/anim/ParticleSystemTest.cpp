// Particle timing: play on awake, the end of a one-shot at delay + duration + lifetime, simulation
// speed, looping, Stop letting particles run out, Clear, children, and the template fields.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"

using engine::ParticleSystem;
using engine::SceneObject;

namespace {

// These tests time a ParticleSystem by its playing, emitting and stopped states. MakeSystem adds
// the component to an object that is already inactive, because on an active one play on awake
// could act on the default settings. A test then activates the object and moves time on, either
// with Simulate, which takes seconds, or with Steps, which runs frames of 1/30 s. Tests that need
// exact moments use Simulate, and those about frame time use Steps.
class ParticleSystemTest : public ::testing::Test, protected animtest::AssetsFixture {
protected:
    // An inactive object, so the settings are in place before it first becomes active.
    ParticleSystem* MakeSystem(float delay, float duration, float lifetime, bool loop,
                               bool playOnAwake = true, SceneObject* parent = nullptr) {
        SceneObject* obj = SceneObject::Create("Fx", parent);
        obj->SetActive(false);
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->main().startDelay = delay;
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        ps->main().loop = loop;
        ps->main().playOnAwake = playOnAwake;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, OneShotPlaysOnActivationAndEndsAfterDelayDurationAndLifetime) {
    ParticleSystem* ps = MakeSystem(0.5f, 1.0f, 1.0f, false);
    EXPECT_FALSE(ps->isPlaying());
    // The end is delay plus duration plus lifetime: 0.5 + 1.0 + 1.0 = 2.5 s, known before the
    // system has ever played.
    EXPECT_FLOAT_EQ(ps->EndTime(), 2.5f);
    ps->sceneObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());  // still in its start delay
    ps->Simulate(0.6f);
    EXPECT_TRUE(ps->isEmitting());
    ps->Simulate(1.0f);  // 1.6 s: emission over, the last particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // 1.6 + 0.89 = 2.49 s, just short of the end at 2.5 s; the next 0.02 s goes past it to 2.51 s.
    ps->Simulate(0.89f);
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.02f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheFrameTime) {
    ParticleSystem* ps = MakeSystem(0.0f, 1.0f, 0.5f, false);
    // At double speed the end at 1.0 + 0.5 = 1.5 s of simulation falls between frame 22 and frame
    // 23.
    ps->main().simulationSpeed = 2.0f;
    ps->sceneObject()->SetActive(true);
    Steps(22);  // 0.733 s × 2 = 1.47 s of simulation
    EXPECT_TRUE(ps->isPlaying());
    // time() counts simulated seconds, so the speed factor is already in it.
    EXPECT_NEAR(ps->time(), 22 * animtest::kFrame * 2.0f, 1e-4f);
    Steps(1);  // 1.53 s
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingSystemNeverEndsByItself) {
    ParticleSystem* ps = MakeSystem(0.0f, 1.0f, 1.0f, true);
    EXPECT_TRUE(std::isinf(ps->EndTime()));
    ps->sceneObject()->SetActive(true);
    // 300 frames are 10 s, ten times the duration, and the system must still be emitting.
    Steps(300);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutUnlessCleared) {
    ParticleSystem* ps = MakeSystem(0.0f, 5.0f, 1.0f, true);
    ps->sceneObject()->SetActive(true);
    ps->Simulate(2.0f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    EXPECT_TRUE(ps->IsAlive());
    // Half a second after Stop is less than the lifetime of 1 s, so the youngest particles remain.
    // The next 0.6 s brings it to 1.1 s, when even those emitted last are gone.
    ps->Simulate(0.5f);
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.6f);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    ps->Simulate(1.0f);
    // Clearing removes the living particles at once, so the system counts as stopped without any
    // further Simulate.
    ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    ps->Simulate(1.0f);
    ps->Stop();
    // A plain Stop would leave particles alive here, as in the first part; Clear afterwards has
    // the same effect as the clearing stop.
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAStoppedSystem) {
    ParticleSystem* ps = MakeSystem(0.0f, 3.0f, 1.0f, false);
    ps->sceneObject()->SetActive(true);
    ps->Simulate(1.0f);
    // Play on a playing system changes nothing: the time stays at 1.0 s instead of going back to
    // 0.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    ps->Stop();
    // Particles from the first second are still alive after the plain Stop, yet Play starts again
    // from time 0.
    ps->Play();
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeActivationDoesNotPlayAndInactiveSystemsCannot) {
    ParticleSystem* ps = MakeSystem(0.0f, 1.0f, 1.0f, false, false);
    ps->Play();
    EXPECT_FALSE(ps->isPlaying());  // its object is inactive
    ps->sceneObject()->SetActive(true);
    // The refused Play is not remembered either: activation does not make up for it.
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->sceneObject()->SetActive(false);  // deactivation stops and clears
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
    ParticleSystem* root = MakeSystem(0.0f, 1.0f, 1.0f, false, false);
    ParticleSystem* child = MakeSystem(0.0f, 1.0f, 1.0f, false, false, root->sceneObject());
    // MakeSystem left both objects inactive. The child is switched on first but stays inactive in
    // effect until its parent is activated on the next line.
    child->sceneObject()->SetActive(true);
    root->sceneObject()->SetActive(true);
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
    // The root was already told to play, but the call with children still has to reach the child.
    // The same holds for the second Stop below, on a root that has stopped.
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, TemplatesSetTheMainModuleAndSorting) {
    WriteAsset("Fx/Smoke.json", R"({"components": [{"type": "ParticleSystem", "fields": {
        "sortingLayerName": "Scene", "sortingOrder": 7,
        "main": {"duration": 2, "loop": false, "startDelay": 0.5, "startLifetime": 1, "simulationSpeed": 3,
                 "playOnAwake": true}}}]})");
    SceneObject* smoke = engine::Instantiate(*engine::Resources::Load<engine::Template>("Fx/Smoke"));
    auto* ps = smoke->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->sortingOrder(), 7);
    EXPECT_EQ(ps->sortingLayerName(), "Scene");
    EXPECT_EQ(ps->main().startDelayMultiplier(), 0.5f);
    EXPECT_EQ(ps->main().startLifetimeMultiplier(), 1.0f);
    EXPECT_EQ(ps->main().simulationSpeed, 3.0f);
    EXPECT_FALSE(ps->main().loop);
    // No frame has run yet: instantiating the template is enough for playOnAwake to take effect.
    EXPECT_TRUE(ps->isPlaying());
    // 0.5 + 2 + 1 = 3.5: the end is in simulated seconds, so the speed of 3 does not shorten it.
    EXPECT_FLOAT_EQ(ps->EndTime(), 3.5f);
}
