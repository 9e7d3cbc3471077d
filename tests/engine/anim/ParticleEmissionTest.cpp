// Particles of a particle system: the rate over time and its carry between steps, bursts per cycle,
// lifetimes, the pool's bound, a seed's stream giving the same particles again, the stop behaviours,
// the start shapes, gravity, the lifetime curves, and hostile template values kept in bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"

using engine::ParticleBurst;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

// Steps particle systems by hand and compares the particles present with counts and motions worked
// out beforehand. MakeSystem builds a configured system that plays once its object is activated,
// and Run advances it in steps of 0.1 s. Tests that change settings a running system has already
// taken up stop it with a clear and play it again before running. Long default lifetimes keep
// deaths out of the emission counts, while the lifetime and stop tests choose short ones to see
// them.
constexpr float kStep = 0.1f;

class ParticleEmissionTest : public ::testing::Test, protected animtest::AssetsFixture {
protected:
    // A one-shot of `duration` seconds whose particles outlive the test, playing at once.
    ParticleSystem* MakeSystem(float rate, float duration = 5.0f, float lifetime = 100.0f, bool loop = false) {
        SceneObject* obj = SceneObject::Create("Fx");
        // Inactive while it is set up, so the system starts playing with its settings in place and
        // not with the defaults.
        obj->SetActive(false);
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        ps->main().loop = loop;
        ps->main().maxParticles = 500;
        ps->emission().rateOverTime = rate;
        obj->SetActive(true);
        return ps;
    }
    static void Run(ParticleSystem* ps, float seconds) {
        // The quotient is rounded because truncating could lose a step to float error: 0.7 s has
        // to be 7 steps, never 6.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) ps->Simulate(kStep);
    }
};

TEST_F(ParticleEmissionTest, TheRateEmitsItsCountInsideTheEmissionWindow) {
    struct Case {
        float rate, delay, seconds;
        size_t expected;
    };
    // A delay of 0.5 s leaves half of the second, so 10 a second gives 5. 10.5 a second over the 5
    // s window makes 52.5, of which 52 are whole. A negative rate emits nothing, like zero.
    const Case cases[] = {
        {10, 0, 1.0f, 10},  {10, 0.5f, 1.0f, 5}, {2.5f, 0, 1.0f, 2},  // the half particle is carried on
        {2.5f, 0, 2.0f, 5}, {10.5f, 0, 8.0f, 52},                         // the window ends at 5 s
        {0, 0, 1.0f, 0},    {-5, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem(c.rate);
        ps->main().startDelay = c.delay;
        // The system is already playing since MakeSystem, so it is restarted for the new delay to
        // count from time zero.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
        Run(ps, c.seconds);
        EXPECT_EQ(ps->particles().size(), c.expected) << c.rate << " a second after " << c.delay << " for " << c.seconds;
    }
}

TEST_F(ParticleEmissionTest, BurstsFireOncePerCycleAtTheirMoment) {
    for (bool loop : {true, false}) {
        ParticleSystem* ps = MakeSystem(0, 1.0f, 100.0f, loop);
        // Set after activation but before any step, so the burst at time 0 is still ahead.
        ps->emission().bursts = {ParticleBurst{0.0f, 5}, ParticleBurst{0.5f, 3}};
        std::vector<size_t> counts;
        // Looping, the second cycle begins at 1.0 s: 5, then 8 after 0.5 s, 13 after 1.0 s and 16
        // after 1.5 s. The one-shot stays at 8, but its time() has to keep growing past the
        // duration or the inner loop would not end. The small allowance prevents an extra step
        // when the summed time falls just short.
        for (float until : {0.1f, 0.4f, 0.6f, 1.1f, 1.6f}) {
            while (ps->time() < until - 1e-4f) ps->Simulate(kStep);
            counts.push_back(ps->particles().size());
        }
        const std::vector<size_t> expected = loop ? std::vector<size_t>{5, 5, 8, 13, 16} : std::vector<size_t>{5, 5, 8, 8, 8};
        EXPECT_EQ(counts, expected) << (loop ? "looping" : "one-shot");
    }
}

TEST_F(ParticleEmissionTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = MakeSystem(0, 1.0f, 1.0f);
    ps->emission().bursts = {ParticleBurst{0.0f, 4}};
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particles().size(), 4u);
    for (const engine::Particle& p : ps->particles()) EXPECT_FLOAT_EQ(p.lifetime, 1.0f);
    // 1.2 s in all, beyond the 1 s lifetime of a burst born in the first step.
    Run(ps, 0.7f);
    EXPECT_TRUE(ps->particles().empty());

    // With a spread each lives between half and all of the start lifetime, so all are gone by then.
    ParticleSystem* spread = MakeSystem(0, 1.0f, 1.0f);
    spread->main().lifetimeSpread = 0.5f;
    spread->emission().bursts = {ParticleBurst{0.0f, 40}};
    // Restarted after the spread is set, so every particle of the burst is drawn with it.
    spread->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    spread->Play(false);
    Run(spread, 0.1f);
    for (const engine::Particle& p : spread->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    // About 0.7 s in, which lies inside the range of 0.5 to 1 s, so some of the 40 have died and
    // some have not. The last run passes the longest lifetime.
    Run(spread, 0.6f);
    EXPECT_GT(spread->particles().size(), 0u);
    EXPECT_LT(spread->particles().size(), 40u);
    Run(spread, 0.5f);
    EXPECT_TRUE(spread->particles().empty());
}

TEST_F(ParticleEmissionTest, ThePoolNeverHoldsMoreThanItsCapacity) {
    struct Case {
        int32_t maxParticles;
        size_t capacity;
    };
    // Negative limits become 0 and very large ones are cut to 1000.
    for (const Case& c : {Case{7, 7}, Case{0, 0}, Case{-5, 0}, Case{99999999, 1000}}) {
        ParticleSystem* ps = MakeSystem(1e9f);
        ps->main().maxParticles = c.maxParticles;
        // Both the rate and the burst ask for far more than any capacity here, and nothing dies
        // within the run, so the pool must end exactly full. Counting them in narrow integers
        // could overflow.
        ps->emission().bursts = {ParticleBurst{0.0f, std::numeric_limits<int32_t>::max()}};
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
        Run(ps, 1.0f);
        EXPECT_EQ(ps->particleCapacity(), c.capacity) << c.maxParticles;
        EXPECT_EQ(ps->particles().size(), c.capacity) << c.maxParticles;
    }
}

TEST_F(ParticleEmissionTest, TheSameSeedGivesTheSameParticles) {
    auto positions = [&](uint32_t seed, bool replay) {
        ParticleSystem* ps = MakeSystem(20);
        ps->shape().radius = 2.0f;
        ps->main().startSpeed = {0.5f, 3.0f};
        ps->main().startSize = {0.2f, 1.0f};
        // The seed is set before the restart, so the stream starts from it when the system plays.
        ps->SetRandomSeed(seed);
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
        Run(ps, 1.0f);
        if (replay) {  // played again: the stream starts again from the seed
            ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
            ps->Play(false);
            Run(ps, 1.0f);
        }
        std::vector<float> out;
        for (const engine::Particle& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.z, p.size});
        return out;
    };
    const std::vector<float> first = positions(42, false);
    // 20 a second for 1 s gives 20 particles, each adding three numbers: x, z and size.
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(positions(42, false), first);
    // Exact equality also shows that the first run of the replay leaves nothing behind, neither
    // particles nor a moved stream position.
    EXPECT_EQ(positions(42, true), first);
    EXPECT_NE(positions(43, false), first);
}

TEST_F(ParticleEmissionTest, StopLetsParticlesAgeOutAndStopAndClearEmptiesAtOnce) {
    // 0.95 s lies between two steps, so no particle's death hangs on rounding at a step's edge.
    ParticleSystem* ps = MakeSystem(10, 5.0f, 0.95f);
    Run(ps, 0.5f);
    ASSERT_EQ(ps->particles().size(), 5u);
    ps->Stop(false, ParticleStopBehavior::StopEmitting);
    Run(ps, 0.3f);
    EXPECT_EQ(ps->particles().size(), 5u);  // none new, none dead yet
    EXPECT_TRUE(ps->IsAlive());
    Run(ps, 0.5f);
    // Births at 0.1 to 0.5 s have ages of 1.2, 1.1, 1.0, 0.9 and 0.8 s by now, at 1.3 s; the first
    // three are over 0.95.
    EXPECT_EQ(ps->particles().size(), 2u);  // those 0.95 s old or more have died
    Run(ps, 0.3f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->IsAlive());

    // A system whose particles have all died can be played again and emits as at first.
    ps->Play(false);
    Run(ps, 0.5f);
    ASSERT_EQ(ps->particles().size(), 5u);
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_TRUE(ps->isStopped());

    ps->Play(false);
    Run(ps, 0.5f);
    ps->Clear(false);
    EXPECT_TRUE(ps->particles().empty());
    ps->sceneObject()->SetActive(false);  // deactivation clears as well
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleEmissionTest, ShapesPlaceAndAimTheirParticles) {
    ParticleSystem* cone = MakeSystem(0);
    cone->shape().shapeType = "cone";
    cone->shape().radius = 1.5f;
    cone->shape().angle = 30.0f;
    cone->emission().bursts = {ParticleBurst{0.0f, 50}};
    ParticleSystem* circle = MakeSystem(0);
    circle->shape().shapeType = "circle";
    circle->shape().radius = 2.0f;
    circle->emission().bursts = {ParticleBurst{0.0f, 50}};
    for (ParticleSystem* ps : {cone, circle}) {
        ps->main().startSpeed = {2.0f, 2.0f};
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
        ps->Simulate(0.0f);
        // At speed 2 the particles travel 0.002 in this step, inside the 0.01 allowance on the
        // radius checks below.
        ps->Simulate(1e-3f);  // the burst, barely moved
    }
    ASSERT_EQ(cone->particles().size(), 50u);
    for (const engine::Particle& p : cone->particles()) {
        // The cone's base lies in the x-z plane and its axis points along y.
        EXPECT_LE(std::hypot(p.position.x, p.position.z), 1.5f + 0.01f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-3f);
        // 2 · cos 30° is about 1.73, the least upward speed a direction within the angle can have.
        EXPECT_GE(p.velocity.y, 2.0f * std::cos(glm::radians(30.0f)) - 1e-3f);  // up, within the angle
    }
    ASSERT_EQ(circle->particles().size(), 50u);
    for (const engine::Particle& p : circle->particles()) {
        // The circle lies in the x-y plane, so its particles have no speed along z.
        EXPECT_LE(glm::length(glm::vec2(p.position)), 2.0f + 0.01f);
        EXPECT_NEAR(p.velocity.z, 0.0f, 1e-6f);
        EXPECT_GT(glm::dot(glm::vec2(p.position), glm::vec2(p.velocity)), -1e-4f);  // outwards
    }
}

TEST_F(ParticleEmissionTest, GravityPullsDownAndANegativeOneLiftsUp) {
    for (float gravity : {9.8f, -2.0f}) {
        ParticleSystem* ps = MakeSystem(0);
        ps->main().startSpeed = {0.0f, 0.0f};
        ps->main().gravity = gravity;
        ps->emission().bursts = {ParticleBurst{0.0f, 1}};
        Run(ps, 1.0f);
        ASSERT_EQ(ps->particles().size(), 1u);
        // The burst is born in the first of ten steps and gains speed in the other nine, 0.9 s:
        // 9.8 gives -8.82 and -2 gives +1.8.
        EXPECT_NEAR(ps->particles()[0].velocity.y, -gravity * 0.9f, 1e-3f);  // born in the first step
        // Compares two conditions: the particle is below its start height exactly when gravity is
        // positive.
        EXPECT_EQ(ps->particles()[0].position.y < 0.0f, gravity > 0.0f);
    }
}

TEST_F(ParticleEmissionTest, LifetimeCurvesAreLinearBetweenKeysAndHeldAtTheEnds) {
    engine::ParticleCurve curve;
    // A curve without keys evaluates to 1, which leaves a value multiplied by it unchanged.
    EXPECT_EQ(curve.Evaluate(0.3f), 1.0f);  // no key
    curve.keys = {{0.0f, 0.5f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
    struct Case {
        float t, value;
    };
    // 0.25 is halfway from 0.5 to 2, giving 1.25, and 0.75 is halfway from 2 to 0, giving 1. Times
    // -1 and 2 take the nearest end key.
    for (const Case& c : {Case{-1, 0.5f}, Case{0, 0.5f}, Case{0.25f, 1.25f}, Case{0.5f, 2.0f}, Case{0.75f, 1.0f},
                          Case{1, 0}, Case{2, 0}})
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
    curve.keys = {{0.0f, std::numeric_limits<float>::quiet_NaN()}};
    // A key that is not a number evaluates to 0 and so does not spread into later results.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);

    engine::ParticleGradient fade;
    fade.keys = {{0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
    EXPECT_NEAR(fade.Evaluate(0.1f).a, 0.5f, 1e-5f);
    // 0.6 is halfway between the keys at 0.2 and 1.0, so alpha and green are both halfway from 1
    // to 0.
    EXPECT_NEAR(fade.Evaluate(0.6f).a, 0.5f, 1e-5f);
    EXPECT_NEAR(fade.Evaluate(0.6f).g, 0.5f, 1e-5f);
    EXPECT_EQ(fade.Evaluate(1.5f).a, 0.0f);
}

TEST_F(ParticleEmissionTest, TemplatesSetTheModulesAndHostileValuesStayBounded) {
    // 1e30 still fits a float, but multiplying two such values overflows to infinity, so the
    // limits must act before the products are formed.
    WriteAsset("Fx/Puff.json", R"({"components": [{"type": "ParticleSystem", "fields": {
        "main": {"duration": 1, "loop": false, "startLifetime": 5, "maxParticles": 2000000000,
                 "startSpeed": {"min": 1, "max": 1e30}, "startSize": {"min": 0.5, "max": 1.5}, "gravity": -1},
        "emission": {"rateOverTime": 1e30, "bursts": [{"time": 0, "count": 2000000000}]},
        "shape": {"shapeType": "cone", "radius": 1e30, "angle": 400},
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]},
        "colorOverLifetime": {"keys": [{"time": 0, "color": "#FFFFFF00"}, {"time": 1, "color": "#FFFFFFFF"}]},
        "sprite": "Effect$smoke", "randomSeed": 7}}]})");
    SceneObject* puff = engine::Instantiate(*engine::Resources::Load<engine::Template>("Fx/Puff"));
    auto* ps = puff->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->spriteName(), "Effect$smoke");
    EXPECT_EQ(ps->randomSeed(), 7u);
    EXPECT_EQ(ps->shape().shapeType, "cone");
    EXPECT_EQ(ps->sizeOverLifetime().keys.size(), 2u);
    // Alpha runs from 00 to FF, so the middle of the life gives 0.5.
    EXPECT_EQ(ps->colorOverLifetime().Evaluate(0.5f).a, 0.5f);
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCapacity(), static_cast<size_t>(engine::ParticlePool::kMaxCapacity));
    // The lifetime of 5 s outlasts the run, so the pool fills to its upper limit and stays there.
    EXPECT_EQ(ps->particles().size(), ps->particleCapacity());
    for (const engine::Particle& p : ps->particles()) {
        // Infinity and not-a-number both fail isfinite, so this catches an overflow in speed,
        // radius or gravity steps.
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
        EXPECT_TRUE(std::isfinite(p.velocity.y));
    }
    EXPECT_EQ(ps->sprite(), nullptr);  // no atlas lookup installed here
}

}  // namespace
