// Pooled effects placed under a root: local placement or upright, the root's layer, the loop flag.
#include <glm/gtc/quaternion.hpp>

#include "PoolFixture.h"
#include "framework/scene/ParticlePoolService.h"

namespace pooltest {
namespace {

using engine::SceneObject;

class AddEffectTest : public PoolFixture {
protected:
    // Each value differs from a new object's default, so a placement or layer taken from the root
    // can be told from one left untouched.
    AddEffectTest() {
        root_ = SceneObject::Create("Car");
        root_->SetLayer(8);
        root_->transform().SetPosition({10.0f, 0.0f, 4.0f});
        root_->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        root_->transform().SetLocalScale(glm::vec3(3.0f));
    }
    static void ExpectIdentity(const glm::quat& q) {
        // q and -q are the same rotation, hence the absolute value. The dot product with identity
        // is just w: a 90 degree turn gives about 0.707 and fails.
        EXPECT_NEAR(std::abs(glm::dot(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
    }
    SceneObject* root_ = nullptr;
};

TEST_F(AddEffectTest, LocalEffectTakesTheRootsPlacementAndLayer) {
    // The last two arguments are the loop flag and local placement, in that order.
    ParticlePoolService* fx = Manager().AddEffect("Effects/smoke", &root_->transform(), true, true);
    ASSERT_NE(fx, nullptr);
    SceneObject* obj = fx->sceneObject();
    EXPECT_TRUE(fx->IsLoop());
    EXPECT_EQ(obj->parent(), root_);
    // Zero offset and unit scale are relative to the root, so in the world the effect sits at (10,
    // 0, 4), turned and three times as large.
    EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
    ExpectIdentity(obj->transform().localRotation());
    EXPECT_EQ(obj->layer(), 8);
    // The layer has to reach the children as well, not just the effect's top object.
    EXPECT_EQ(obj->FindChild("puff")->layer(), 8);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(Manager().FindPool("smoke"), nullptr);  // a plain copy: its template declares no pool
}

TEST_F(AddEffectTest, WorldEffectStaysUprightWhateverTheRootsRotation) {
    ParticlePoolService* fx = Manager().AddEffect("Effects/smoke", &root_->transform(), false, false);
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->IsLoop());
    engine::Transform& t = fx->sceneObject()->transform();
    EXPECT_EQ(fx->sceneObject()->parent(), root_);
    // This is the world rotation: under a root turned by 90 degrees, the local one has to cancel
    // that turn. Position still follows the root.
    ExpectIdentity(t.rotation());
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(10.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
}

TEST_F(AddEffectTest, EffectWithPoolComponentIsPooledAndReusesIt) {
    ParticlePoolService* fx = Manager().AddEffect("Effects/spark", &root_->transform(), true, true);
    ASSERT_NE(fx, nullptr);
    SceneObjectPool* pool = Manager().FindPool("spark");
    ASSERT_NE(pool, nullptr);
    std::vector<GOPBehaviour*> gops;
    fx->sceneObject()->GetComponents(gops);
    EXPECT_EQ(gops.size(), 1u);  // the template's own effect component, linked to the pool
    // GOP is a weak link, locked here to reach the pool; it would give null once the pool was
    // gone.
    EXPECT_EQ(fx->GOP.lock().get(), pool);

    Manager().DestroyObject(fx->sceneObject());
    ParticlePoolService* again = Manager().AddEffect("Effects/spark", &root_->transform(), false, true);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsLoop());
    // The count covers instances in use and free ones, so an unchanged 3 shows the second effect
    // came from those already made.
    EXPECT_EQ(pool->AllCount(), 3u);
}

TEST_F(AddEffectTest, ExistingPoolUnderTheFileNameIsUsedForAPlainTemplate) {
    // Made by hand under the last part of the path, "smoke". AddEffect finds it by that name,
    // although the same template gives an unpooled copy in the first test.
    Manager().SetObjectPool("Effects/smoke", "", 2, 2);
    ParticlePoolService* fx = Manager().AddEffect("Effects/smoke", nullptr, false, true);
    ASSERT_NE(fx, nullptr);
    // Two were allocated and one is out, leaving 1; DestroyObject then hands it back instead of
    // deleting it, making 2 again.
    EXPECT_EQ(Manager().FindPool("smoke")->FreeCount(), 1u);
    EXPECT_EQ(fx->sceneObject()->parent(), nullptr);  // no root: the top of the scene
    Manager().DestroyObject(fx->sceneObject());
    EXPECT_EQ(Manager().FindPool("smoke")->FreeCount(), 2u);
}

TEST_F(AddEffectTest, EmptyPathGivesNothing) {
    EXPECT_EQ(Manager().AddEffect("", &root_->transform(), true, true), nullptr);
    // The root must not be left with an empty child from the failed call.
    EXPECT_EQ(root_->childCount(), 0u);
}

}  // namespace
}  // namespace pooltest
