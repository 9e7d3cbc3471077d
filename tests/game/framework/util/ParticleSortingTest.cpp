// Sorting orders of an effect's renderers: plain subtrees (active renderers) and pooled effects (every
// cached renderer, offset from its recorded order, never cumulatively).
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/util/GameUtils.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

// Effect() builds the tree under test and keeps its three renderers in the members, which
// ExpectOrders() then reads. It has to run first, since the pointers are null until then.
class ParticleSortingTest : public ::testing::Test {
protected:
    // fx (order 1) with an active child (order 2) and an inactive child (order 3).
    SceneObject* Effect(bool pooled) {
        SceneObject* fx = SceneObject::Create("fx");
        // Added while the tree has no renderer yet, so the orders it offsets from can only be
        // recorded later, after 1, 2 and 3 are set.
        if (pooled) fx->AddComponent<ParticlePoolService>();
        own_ = Renderer(fx, 1);
        active_ = Renderer(SceneObject::Create("sparks", fx), 2);
        SceneObject* dust = SceneObject::Create("dust", fx);
        // Only the child object is switched off; its renderer is still given an order, so a change
        // to it can be told from the initial 3.
        dust->SetActive(false);
        hidden_ = Renderer(dust, 3);
        return fx;
    }
    static ParticleSystem* Renderer(SceneObject* obj, int32_t order) {
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->SetSortingOrder(order);
        return ps;
    }
    void ExpectOrders(int32_t own, int32_t active, int32_t hidden) const {
        EXPECT_EQ(own_->sortingOrder(), own);
        EXPECT_EQ(active_->sortingOrder(), active);
        EXPECT_EQ(hidden_->sortingOrder(), hidden);
    }

    engine::Engine engine_;
    ParticleSystem* own_ = nullptr;
    ParticleSystem* active_ = nullptr;
    ParticleSystem* hidden_ = nullptr;
};

TEST_F(ParticleSortingTest, PlainEffectsChangeTheirActiveRenderers) {
    SceneObject* fx = Effect(false);
    // True adds the value to the order: 1 + 10 and 2 + 10. The inactive child is passed over and
    // stays at 3.
    GameUtils::SetParticleSortingOrder(fx, 10, true);
    ExpectOrders(11, 12, 3);
    GameUtils::SetParticleSortingOrder(fx, 10, true);  // adds up: nothing recorded the old orders
    ExpectOrders(21, 22, 3);
    // False writes the value itself, so both active renderers end on 7 and their difference is
    // lost.
    GameUtils::SetParticleSortingOrder(fx, 7, false);
    ExpectOrders(7, 7, 3);
}

TEST_F(ParticleSortingTest, PooledEffectsOffsetFromTheRecordedOrders) {
    SceneObject* fx = Effect(true);
    GameUtils::SetParticleSortingOrder(fx, 10, true);
    // The inactive renderer moves as well, 3 + 10 = 13, unlike in a plain effect.
    ExpectOrders(11, 12, 13);
    GameUtils::SetParticleSortingOrder(fx, 10, true);
    ExpectOrders(11, 12, 13);
    // Counted from the recorded 1, 2 and 3, giving -4, -3 and -2; counted from the current 11 it
    // would have given 6.
    GameUtils::SetParticleSortingOrder(fx, -5, true);
    ExpectOrders(-4, -3, -2);
    GameUtils::SetParticleSortingOrder(fx, 7, false);
    ExpectOrders(7, 7, 7);
}

TEST_F(ParticleSortingTest, OffsetsStopAtTheIntRangeAndNullIsIgnored) {
    SceneObject* fx = Effect(false);
    GameUtils::SetParticleSortingOrder(fx, INT32_MAX, true);
    // 1 + INT32_MAX does not fit in 32 bits; the sum is held at the maximum instead of wrapping to
    // a negative order.
    ExpectOrders(INT32_MAX, INT32_MAX, 3);
    GameUtils::SetParticleSortingOrder(nullptr, 5, true);
}

}  // namespace
