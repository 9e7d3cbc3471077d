// 3D colliders: ray casts against boxes and spheres (turned, scaled, offset, from inside, out of reach,
// disabled) and the delivery of contact messages to both sides.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Ray;
using engine::RaycastHit;
using engine::SceneObject;
using engine::SphereCollider;

// Ray casts on box and sphere colliders and the delivery of contact messages are checked by
// calling the colliders and Physics directly, without stepping the engine. The ray-cast fixture
// keeps an Engine alive and builds one scene object per collider. The contact fixture inherits
// from it and gives each of two objects a handler, and both handlers write into one shared log.
// Ray tests set up a shape, cast, and read the RaycastHit; contact tests send the phases by hand
// and compare the log's text and order.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-4f;

// Each axis is compared by itself, so a failure tells which one is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

class ColliderRaycastTest : public ::testing::Test {
protected:
    // The object is placed first and the collider then added with its default settings. Tests
    // change size, radius or transform afterwards, so a cast has to use the values of the moment.
    template <class T>
    T* Make(const char* name, glm::vec3 position) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetPosition(position);
        return obj->AddComponent<T>();
    }
    engine::Engine engine_;
};

TEST_F(ColliderRaycastTest, ABoxIsHitOnTheFaceTheRayEnters) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 10});
    box->size = {2, 4, 6};
    RaycastHit hit;
    // The box reaches 3 units either way along z, so its near face is at 10 - 3 = 7. The ray's x
    // of 0.5 and y of 1 lie within the half sizes 1 and 2.
    ASSERT_TRUE(box->Raycast(Ray{{0.5f, 1.0f, 0.0f}, {0, 0, 1}}, kInf, hit));
    EXPECT_NEAR(hit.distance, 7.0f, kEps);
    ExpectNear(hit.point, {0.5f, 1.0f, 7.0f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.collider.Get(), box);

    // From x = 10 to the face at x = 1 is 9 units. The same hit is passed in again, so the second
    // cast has to overwrite what the first left.
    ASSERT_TRUE(box->Raycast(Ray{{10.0f, 0.0f, 10.0f}, {-1, 0, 0}}, kInf, hit));
    EXPECT_NEAR(hit.distance, 9.0f, kEps);
    ExpectNear(hit.normal, {1, 0, 0});
}

struct MissCase {
    const char* what;
    Ray ray;
    float maxDistance;
};

TEST_F(ColliderRaycastTest, RaysThatMissABoxLeaveTheHitUntouched) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 10});
    // With the default size the box spans -0.5 to 0.5 in x and y and 9.5 to 10.5 in z. So 1.5 and
    // 0.6 pass beside it, and a reach of 9.4 ends 0.1 short of the near face.
    const MissCase cases[] = {
        {"beside", Ray{{1.5f, 0, 0}, {0, 0, 1}}, kInf},
        {"away from it", Ray{{0, 0, 0}, {0, 0, -1}}, kInf},
        {"out of reach", Ray{{0, 0, 0}, {0, 0, 1}}, 9.4f},
        {"from inside", Ray{{0, 0, 10}, {0, 0, 1}}, kInf},
        {"parallel to a face outside it", Ray{{0, 0.6f, 0}, {0, 0, 1}}, kInf},
        {"no direction", Ray{{0, 0, 0}, {0, 0, 0}}, kInf},
        {"negative reach", Ray{{0, 0, 0}, {0, 0, 1}}, -1.0f},
    };
    for (const MissCase& c : cases) {
        RaycastHit hit;
        // A distance no hit can have, so a write by a failed cast would show. It is only stored
        // and read back, which is why the exact comparison below is sound.
        hit.distance = -7.0f;
        EXPECT_FALSE(box->Raycast(c.ray, c.maxDistance, hit)) << c.what;
        EXPECT_EQ(hit.distance, -7.0f) << c.what;
    }
    RaycastHit hit;
    EXPECT_TRUE(box->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 9.5f, hit));  // the reach includes the face
}

TEST_F(ColliderRaycastTest, ATurnedScaledOffsetBoxIsHitWhereItStands) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 10});
    box->transform().SetRotation(engine::Quaternion::AngleAxis(45.0f, {0, 1, 0}));
    box->transform().SetLocalScale({2, 2, 2});
    // The offset is in local units: scaled by 2 the box spans y from 1 to 3. The ray at 0.5 would
    // hit if the offset were ignored (-1 to 1) or left unscaled (0 to 2).
    box->center = {0, 1, 0};  // two world units up
    RaycastHit hit;
    EXPECT_FALSE(box->Raycast(Ray{{0, 0.5f, 0}, {0, 0, 1}}, kInf, hit));  // under it
    ASSERT_TRUE(box->Raycast(Ray{{0, 2.0f, 0}, {0, 0, 1}}, kInf, hit));
    // A unit cube doubled and turned 45 degrees: its nearest edge is sqrt(2) in front of its centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    // The ray meets the edge between two faces, so either face's normal is acceptable. Only its
    // unit length, which the scale must not change, and its pointing back at the ray are checked.
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, kEps);
    EXPECT_LT(hit.normal.z, 0.0f);
}

TEST_F(ColliderRaycastTest, ASphereIsHitOnItsSurfaceAndScalesWithItsLargestAxis) {
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 10});
    ball->radius = 1.0f;
    RaycastHit hit;
    ASSERT_TRUE(ball->Raycast(Ray{{0, 0, 0}, {0, 0, 2}}, kInf, hit));  // the direction need not be unit
    // The distance is in world units, not in multiples of the direction, which would give 4.5.
    EXPECT_NEAR(hit.distance, 9.0f, kEps);
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_FALSE(ball->Raycast(Ray{{0, 0, 10}, {0, 0, 1}}, kInf, hit));  // from inside
    EXPECT_FALSE(ball->Raycast(Ray{{0, 1.5f, 0}, {0, 0, 1}}, kInf, hit));
    ball->transform().SetLocalScale({1, 2, 1});
    // Only y is scaled, yet the radius becomes 2 in every direction, so the ray that missed above
    // now hits. At height 1.5 the surface is sqrt(4 - 2.25), about 1.32, in front of the centre.
    ASSERT_TRUE(ball->Raycast(Ray{{0, 1.5f, 0}, {0, 0, 1}}, kInf, hit));
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(4.0f - 2.25f), 1e-3f);
}

TEST_F(ColliderRaycastTest, DisabledOrInactiveCollidersAreNeverHit) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 10});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    box->SetEnabled(false);
    EXPECT_FALSE(box->Raycast(ray, kInf, hit));
    // Restored before the object is switched off, so the next miss can only come from the inactive
    // object.
    box->SetEnabled(true);
    box->sceneObject()->SetActive(false);
    EXPECT_FALSE(box->Raycast(ray, kInf, hit));
    box->sceneObject()->SetActive(true);
    EXPECT_TRUE(box->Raycast(ray, kInf, hit));
}

TEST_F(ColliderRaycastTest, CollidersAreTemplateTypes) {
    engine::RegisterEngineComponents();
    const engine::ComponentType* box = engine::ComponentRegistry::Find("BoxCollider");
    const engine::ComponentType* ball = engine::ComponentRegistry::Find("SphereCollider");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(box->write(*Make<BoxCollider>("B", {0, 0, 0})).contains("size"));
    EXPECT_TRUE(ball->write(*Make<SphereCollider>("S", {0, 0, 0})).contains("isTrigger"));
}

// Records every message with the name of the other side's object.
class ContactLog : public engine::Component, public engine::IContactHandler {
public:
    // Not owned. It has to be set before the first message, because the note methods use it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    bool destroySelfOnEnter = false;
    void OnTriggerEnter(Collider& other) override {
        Note("trigger enter", other);
        // Comes last, after the note: the component is gone once this returns, so no member may be
        // touched afterwards.
        if (destroySelfOnEnter) engine::Object::DestroyImmediate(this);
    }
    void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
    void OnTriggerStay(Collider& other) override { Note("trigger stay", other); }
    void OnCollisionEnter(const engine::Collision& c) override { NoteCollision("collision enter", c); }
    void OnCollisionExit(const engine::Collision& c) override { NoteCollision("collision exit", c); }
    void OnCollisionStay(const engine::Collision& c) override { NoteCollision("collision stay", c); }

private:
    void Note(const std::string& what, Collider& other) {
        log->push_back(name() + " " + what + " " + other.name());
    }
    void NoteCollision(const std::string& what, const engine::Collision& c) {
        // Only the sign of x is kept, and a normal with x = 0 would be written as -x.
        log->push_back(name() + " " + what + " " + c.collider->name() + (c.normal.x > 0 ? " +x" : " -x"));
    }
};

class ColliderContactTest : public ColliderRaycastTest {
protected:
    void SetUp() override {
        a = Make<BoxCollider>("A", {0, 0, 0});
        b = Make<SphereCollider>("B", {1, 0, 0});
        logA = a->sceneObject()->AddComponent<ContactLog>();
        // Both handlers get the same vector, so the log also shows which side was told first.
        logA->log = &log;
        b->sceneObject()->AddComponent<ContactLog>()->log = &log;
    }
    BoxCollider* a = nullptr;
    SphereCollider* b = nullptr;
    // Dangles once the handler has destroyed itself; look the component up on the object instead.
    ContactLog* logA = nullptr;
    std::vector<std::string> log;
};

TEST_F(ColliderContactTest, EachMessageReachesBothSidesWithTheOtherCollider) {
    using engine::ContactPhase;
    using engine::Physics;
    Physics::SendTrigger(ContactPhase::Enter, *a, *b);
    Physics::SendTrigger(ContactPhase::Stay, *a, *b);
    // The arguments are swapped here, and B is then told first: the order follows the arguments,
    // not the objects.
    Physics::SendTrigger(ContactPhase::Exit, *b, *a);
    // The normal is passed as the first collider sees it. The second gets it reversed, so A logs
    // -x and B logs +x.
    Physics::SendCollision(ContactPhase::Enter, *a, *b, {0.5f, 0, 0}, {-1, 0, 0}, {0, 0, 0});
    Physics::SendCollision(ContactPhase::Stay, *a, *b, {0.5f, 0, 0}, {-1, 0, 0}, {0, 0, 0});
    Physics::SendCollision(ContactPhase::Exit, *a, *b, {0.5f, 0, 0}, {-1, 0, 0}, {0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"A trigger enter B", "B trigger enter A", "A trigger stay B",
                                             "B trigger stay A", "B trigger exit A", "A trigger exit B",
                                             "A collision enter B -x", "B collision enter A +x",
                                             "A collision stay B -x", "B collision stay A +x",
                                             "A collision exit B -x", "B collision exit A +x"}));
}

TEST_F(ColliderContactTest, DisabledHandlersHearNothingAndAHandlerMayDestroyItself) {
    logA->SetEnabled(false);
    engine::Physics::SendTrigger(engine::ContactPhase::Enter, *a, *b);
    EXPECT_EQ(log, std::vector<std::string>{"B trigger enter A"});
    logA->SetEnabled(true);
    logA->destroySelfOnEnter = true;
    log.clear();
    // A's handler disappears in the middle of the delivery, and B must still get its message.
    engine::Physics::SendTrigger(engine::ContactPhase::Enter, *a, *b);
    EXPECT_EQ(log, (std::vector<std::string>{"A trigger enter B", "B trigger enter A"}));
    EXPECT_EQ(a->GetComponent<ContactLog>(), nullptr);
}

}  // namespace
