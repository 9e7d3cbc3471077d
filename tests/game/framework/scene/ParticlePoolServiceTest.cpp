// Pooled effects: the measured duration, the return to the pool at duration + DelayDestroyTime scaled by
// the play speed, looping effects, StopAndDestroy, Stop, re-takes, the setters reaching the particle
// systems only, playing without play-on-awake, and the renderers' recorded sorting orders.
#include <gtest/gtest.h>

#include "EffectTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/SceneObjectPool.h"

using engine::Animator;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

// Particle systems of 0.5 + 1 s (one on an inactive child: 0.2 + 0.3 s) and an animator whose first clip
// lasts 2 s (a later one lasts 5 s, its default state is that later one).
constexpr const char* kBoom = R"({"name": "Boom", "components": [
    {"type": "ParticlePoolService", "fields": {"DelayDestroyTime": 0.5, "PreAllocateSize": 1, "IncreaseAllocateSize": 1}}],
  "children": [
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"sortingOrder": 3,
        "main": {"startDelay": 0.5, "startLifetime": 1, "duration": 1, "loop": false}}}]},
    {"name": "Dust", "active": false, "components": [{"type": "ParticleSystem", "fields": {"sortingOrder": 4,
        "main": {"startDelay": 0.2, "startLifetime": 0.3}}}]},
    {"name": "Ring", "components": [{"type": "Animator", "fields": {"controller": "Anim/Ring"}}]}]})";

constexpr const char* kRing = R"({"defaultState": "linger",
  "clips": [{"name": "burst", "length": 2}, {"name": "linger", "length": 5, "loop": true}]})";

class ParticlePoolServiceTest : public effecttest::AssetsTest {
protected:
    void SetUp() override {
        WriteAsset("Effects/Boom.json", kBoom);
        WriteAsset("Anim/Ring.controller.json", kRing);
        WriteAsset("Effects/Plain.json", R"({"name": "Plain"})");
        holder_ = &SceneObject::Create("Holder")->transform();
    }

    ParticlePoolService* TakeBoom(bool loop) {
        ParticlePoolService* fx =
            SceneObjectManager::Instance().AddEffect("Effects/Boom", holder_, loop, true);
        EXPECT_NE(fx, nullptr);
        return fx;
    }
    static SceneObjectPool& Pool(const char* name) { return *SceneObjectManager::Instance().FindPool(name); }
    // Out of the pool: active and still under its holder.
    bool IsOut(ParticlePoolService* fx) const {
        return fx->sceneObject()->activeSelf() && fx->sceneObject()->parent() == holder_->sceneObject();
    }
    static bool IsBackInPool(ParticlePoolService* fx) {
        return !fx->sceneObject()->activeSelf() &&
               fx->sceneObject()->parent() == SceneObjectPool::GopRoot()->sceneObject();
    }

    engine::Transform* holder_ = nullptr;
};

}  // namespace

TEST_F(ParticlePoolServiceTest, DurationIsTheLongestSystemOrFirstClip) {
    ParticlePoolService* fx = TakeBoom(false);
    EXPECT_FLOAT_EQ(fx->Duration(), 2.0f);  // not the 5 s of the second clip
    EXPECT_EQ(fx->CachedPS().size(), 2u);   // the inactive one included
    EXPECT_EQ(fx->CachedAnims().size(), 1u);
    EXPECT_EQ(fx->DelayDestroyTime, 0.5f);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ParticlePoolServiceTest, ReturnsToItsPoolInTheFirstFrameAtDurationPlusDelayScaledBySpeed) {
    struct Case {
        float speed;
        int framesOut;  // frames of 0.125 s still out; the next one returns it
    };
    for (const Case c : {Case{1.0f, 19}, Case{2.0f, 9}, Case{0.5f, 39}}) {
        ParticlePoolService* fx = TakeBoom(false);
        fx->SetPlaySpeed(c.speed);
        fx->Play();
        EXPECT_TRUE(fx->IsPlaying());
        Step(c.framesOut);
        EXPECT_TRUE(IsOut(fx)) << "speed " << c.speed;
        EXPECT_TRUE(fx->IsPlaying());
        Step();
        EXPECT_TRUE(IsBackInPool(fx)) << "speed " << c.speed;
        EXPECT_FALSE(fx->IsPlaying());
        EXPECT_EQ(Pool("Boom").FreeCount(), Pool("Boom").AllCount());
    }
}

TEST_F(ParticlePoolServiceTest, PlayAgainRestartsTheTimerAlsoAfterARetake) {
    ParticlePoolService* fx = TakeBoom(false);
    fx->Play();
    Step(10);
    fx->Play();
    Step(19);
    EXPECT_TRUE(IsOut(fx));
    Step();
    ASSERT_TRUE(IsBackInPool(fx));
    ParticlePoolService* again = TakeBoom(false);
    ASSERT_EQ(again, fx);  // a pool of one hands the same instance back
    again->Play();
    Step(19);
    EXPECT_TRUE(IsOut(again));
    Step();
    EXPECT_TRUE(IsBackInPool(again));
}

TEST_F(ParticlePoolServiceTest, LoopingEffectStaysUntilStopAndDestroyReturnsItAtOnce) {
    ParticlePoolService* fx = TakeBoom(true);
    fx->Play();
    Step(200);
    EXPECT_TRUE(IsOut(fx));
    EXPECT_TRUE(fx->IsPlaying());
    fx->StopAndDestroy();
    EXPECT_TRUE(IsBackInPool(fx));
    EXPECT_FALSE(fx->IsPlaying());
    // Taken again as a one-shot, it expires as usual.
    ParticlePoolService* again = TakeBoom(false);
    again->Play();
    Step(20);
    EXPECT_TRUE(IsBackInPool(again));
}

TEST_F(ParticlePoolServiceTest, AnEffectWithoutDurationNeverExpiresUnlessGivenOne) {
    ParticlePoolService* fx = SceneObjectManager::Instance().AddEffect("Effects/Plain", holder_, false, true);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Duration(), 0.0f);
    fx->Play();
    Step(100);
    EXPECT_TRUE(fx->sceneObject()->activeSelf());
    EXPECT_TRUE(fx->IsPlaying());
    fx->SetMaxTime(0.25f);
    fx->Play();
    const engine::Ref<ParticlePoolService> handle(fx);
    Step(1);
    EXPECT_TRUE(handle);
    Step(1);
    EXPECT_FALSE(handle);  // a plain copy, not pooled: its return destroys it
}

TEST_F(ParticlePoolServiceTest, StopDeactivatesWithoutReturningAndKeepsTheTimer) {
    ParticlePoolService* fx = TakeBoom(false);
    fx->Play();
    Step(8);  // 1 s run
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->sceneObject()->activeSelf());
    EXPECT_FALSE(fx->CachedAnims()[0]->enabled());
    for (const auto& ps : fx->CachedPS()) EXPECT_FALSE(ps->isPlaying());
    Step(100);  // inactive: the expiry step does not run, so it never goes back
    EXPECT_EQ(fx->sceneObject()->parent(), holder_->sceneObject());
    fx->sceneObject()->SetActive(true);  // the untouched timer resumes at 1 s
    Step(11);
    EXPECT_TRUE(IsOut(fx));
    Step();
    EXPECT_TRUE(IsBackInPool(fx));
}

TEST_F(ParticlePoolServiceTest, SettersReachEveryParticleSystemButNotTheAnimators) {
    ParticlePoolService* fx = TakeBoom(false);
    fx->SetPlaySpeed(3.0f);
    fx->SetIsLoop(true);
    fx->SetIsPlayOnAwake(false);
    for (const auto& ps : fx->CachedPS()) {
        EXPECT_EQ(ps->main().simulationSpeed, 3.0f);
        EXPECT_TRUE(ps->main().loop);
        EXPECT_FALSE(ps->main().playOnAwake);
    }
    EXPECT_EQ(fx->CachedAnims()[0]->speed(), 1.0f);
    EXPECT_EQ(fx->PlaySpeed(), 3.0f);
    EXPECT_TRUE(fx->IsLoop());
}

// The flag given to AddEffect is in every system (the inactive one too) before anything plays, and a
// recycled instance taken again gets the new flag: effects such as the ad badge are never played.
TEST_F(ParticlePoolServiceTest, AddEffectsLoopFlagReachesTheSystemsWithoutPlay) {
    for (bool loop : {true, false, true}) {
        ParticlePoolService* fx = TakeBoom(loop);
        EXPECT_EQ(fx->IsLoop(), loop);
        for (const auto& ps : fx->CachedPS()) EXPECT_EQ(ps->main().loop, loop) << "loop " << loop;
        fx->Play();
        for (const auto& ps : fx->CachedPS()) EXPECT_EQ(ps->main().loop, loop) << "after Play, loop " << loop;
        fx->StopAndDestroy();
        EXPECT_TRUE(IsBackInPool(fx));
    }
    EXPECT_EQ(Pool("Boom").AllCount(), 1u);  // the same instance each time
}

TEST_F(ParticlePoolServiceTest, WithPlayOnAwakeActivationStartsTheDefaultsOtherwisePlayStartsTheFirstClip) {
    ParticlePoolService* fx = TakeBoom(false);
    Animator* ring = fx->CachedAnims()[0].Get();
    EXPECT_TRUE(ring->GetCurrentAnimatorStateInfo(0).IsName("linger"));
    ParticleSystem* sparks = fx->CachedPS()[0].Get();
    EXPECT_TRUE(sparks->isPlaying());  // started by its activation
    fx->Stop();
    fx->SetIsPlayOnAwake(false);
    fx->Play();
    EXPECT_TRUE(ring->enabled());
    EXPECT_TRUE(ring->GetCurrentAnimatorStateInfo(0).IsName("burst"));
    EXPECT_EQ(ring->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(fx->CachedPS()[1]->isPlaying());  // on an inactive child
}

TEST_F(ParticlePoolServiceTest, AStoppedEffectPlaysItsAnimatorsAgain) {
    ParticlePoolService* fx = TakeBoom(true);
    fx->Play();
    fx->StopAndDestroy();
    ParticlePoolService* again = TakeBoom(true);
    ASSERT_EQ(again, fx);
    again->Play();
    Animator* ring = again->CachedAnims()[0].Get();
    EXPECT_TRUE(ring->enabled());
    Step(4);
    EXPECT_NEAR(ring->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);  // 0.5 s of 5
}

TEST_F(ParticlePoolServiceTest, ResetRenderersRestoresTheOrdersFirstRead) {
    ParticlePoolService* fx = TakeBoom(false);
    fx->ResetRenderers();  // nothing read yet: nothing to restore
    const auto& renderers = fx->CachedRederers();
    ASSERT_EQ(renderers.size(), 2u);
    for (const auto& r : renderers) r->SetSortingOrder(r->sortingOrder() + 10);
    EXPECT_EQ(renderers[0]->sortingOrder(), 13);
    fx->ResetRenderers();
    EXPECT_EQ(renderers[0]->sortingOrder(), 3);
    EXPECT_EQ(renderers[1]->sortingOrder(), 4);
}
