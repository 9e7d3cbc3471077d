// A lease on a pooled effect: it holds while the effect is out, lapses when the effect goes back to its
// pool by itself (also when the same instance is handed out again at once) and when it is destroyed.
#include <gtest/gtest.h>

#include "EffectTestSupport.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/PoolLease.h"
#include "framework/scene/SceneObjectManager.h"

using engine::SceneObject;

namespace {

// A one-instance pool, so that a re-take is always the instance just given back.
constexpr const char* kFinger = R"({"name": "Finger", "components": [
    {"type": "ParticlePoolService", "fields": {"PreAllocateSize": 1, "IncreaseAllocateSize": 1}}]})";

class PoolLeaseTest : public effecttest::AssetsTest {
protected:
    void SetUp() override {
        WriteAsset("Effects/Finger.json", kFinger);
        holder_ = &SceneObject::Create("Holder")->transform();
    }
    ParticlePoolService* Take(float life) {
        ParticlePoolService* fx =
            SceneObjectManager::Instance().AddEffect("Effects/Finger", holder_, false, true);
        EXPECT_NE(fx, nullptr);
        if (fx) {
            fx->SetMaxTime(life);
            fx->Play();
        }
        return fx;
    }
    engine::Transform* holder_ = nullptr;
};

TEST_F(PoolLeaseTest, HoldsWhileOutAndLapsesWhenTheEffectExpiresAndIsHandedOutAgain) {
    PoolLease<ParticlePoolService> mine;
    EXPECT_EQ(mine.Get(), nullptr);
    ParticlePoolService* first = Take(0.5f);
    SceneObject* taker = SceneObject::Create("Taker");
    int lapses = 0;
    mine.Take(first, engine::Action::FromLambda([&] { ++lapses; }, taker));
    EXPECT_EQ(mine.Get(), first);
    Step(2);  // 0.25 s: still out
    EXPECT_EQ(mine.Get(), first);

    Step(3);  // run out: back in its pool by itself
    EXPECT_FALSE(first->sceneObject()->activeSelf());
    EXPECT_EQ(mine.Get(), nullptr);
    EXPECT_EQ(lapses, 1);

    // Someone else takes the same instance: the old lease still reaches nothing, a new one does.
    ParticlePoolService* second = Take(5.0f);
    ASSERT_EQ(second, first);
    EXPECT_EQ(mine.Get(), nullptr);
    EXPECT_FALSE(mine);
    PoolLease<ParticlePoolService> theirs;
    theirs.Take(second);
    EXPECT_EQ(theirs.Get(), second);

    // Taking again renews a lapsed lease; a destroyed instance ends every lease on it.
    mine.Take(second);
    EXPECT_EQ(mine.Get(), second);
    engine::Object::DestroyImmediate(second->sceneObject());
    EXPECT_EQ(mine.Get(), nullptr);
    EXPECT_EQ(theirs.Get(), nullptr);
    EXPECT_EQ(lapses, 1);  // told of its own use's end only
}

}  // namespace
