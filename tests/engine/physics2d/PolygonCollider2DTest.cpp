// Polygon colliders: points inside and outside convex and concave outlines, too few points, the
// object's transform applied to world points, a disabled collider, and the template field.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"

namespace {

using namespace engine;

// The polygon collider's point test and world bounds are checked on outlines small enough to work
// out by hand. Points are given in the object's own units, and several tests move or scale the
// object after setting them, so the answers have to follow the current transform. Each test has an
// Engine, from the fixture or as a local, before it creates an object. One test reads the points
// from template text instead of setting them in code.
class PolygonCollider2DTest : public ::testing::Test {
protected:
    PolygonCollider2D* Make(std::vector<glm::vec2> points) {
        auto* c = SceneObject::Create("Zone")->AddComponent<PolygonCollider2D>();
        c->SetPoints(std::move(points));
        return c;
    }
    Engine engine;
};

TEST_F(PolygonCollider2DTest, PointsInsideAConcaveOutlineAreFoundAndTheNotchIsNot) {
    // An L: the square (0,0)-(4,4) without its upper-right quarter.
    PolygonCollider2D* c = Make({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    struct Case {
        glm::vec2 p;
        bool inside;
    };
    // (3,3) lies within the outline's bounding box but in the notch, so a test of the box alone
    // would fail here. The last three points lie to the left, to the right and above.
    for (const Case& k : {Case{{1, 1}, true}, Case{{3, 1}, true}, Case{{1, 3}, true}, Case{{3, 3}, false},
                          Case{{-1, 1}, false}, Case{{5, 1}, false}, Case{{1, 5}, false}}) {
        EXPECT_EQ(c->OverlapPoint(k.p), k.inside) << k.p.x << "," << k.p.y;
    }
}

TEST_F(PolygonCollider2DTest, FewerThanThreePointsContainNothing) {
    EXPECT_FALSE(Make({})->OverlapPoint({0, 0}));
    // The point lies exactly on the line between the two points, and even that does not count as
    // contained.
    EXPECT_FALSE(Make({{0, 0}, {1, 1}})->OverlapPoint({0.5f, 0.5f}));
}

TEST_F(PolygonCollider2DTest, WorldPointsAreTakenIntoTheObjectsPlaneAndADisabledColliderHitsNothing) {
    PolygonCollider2D* c = Make({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    c->transform().SetPosition({10, 0, 5});
    c->transform().SetLocalScale({2, 2, 1});
    // Taken back into local units this is (11.5 - 10) / 2 = 0.75 and 1.5 / 2 = 0.75, inside the
    // square. The object's z of 5 plays no part.
    EXPECT_TRUE(c->OverlapPoint({11.5f, 1.5f}));
    // Inside the untransformed square, but its local x is (0.5 - 10) / 2 = -4.75.
    EXPECT_FALSE(c->OverlapPoint({0.5f, 0.5f}));
    c->SetEnabled(false);
    EXPECT_FALSE(c->OverlapPoint({10, 0}));
}

TEST_F(PolygonCollider2DTest, ATemplateCarriesThePoints) {
    // The template names its component by text, so the type is registered first.
    RegisterEngineComponents();
    auto tmpl = Template::FromText(
        R"({"name": "Zone", "components": [{"type": "PolygonCollider2D", "fields":
            {"points": [[0, 0], [2, 0], [0, 2]]}}]})",
        "Memory/Zone", "Memory/Zone.json");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* obj = Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* c = obj->GetComponent<PolygonCollider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->points().size(), 3u);
    EXPECT_TRUE(c->OverlapPoint({0.5f, 0.5f}));
    // The slanted side is the line x + y = 2. This point sums to 3 and is outside, though still
    // within the bounding box.
    EXPECT_FALSE(c->OverlapPoint({1.5f, 1.5f}));
}

}  // namespace

// World boxes follow the object's place and scale; boxes that meet or touch overlap, apart ones do not,
// and a disabled collider overlaps nothing.
TEST(PolygonCollider2DBoundsTest, WorldBoxesFollowTheTransformAndOverlapWhenTheyMeet) {
    Engine engine;
    auto box = [](glm::vec3 at, float scale) {
        auto* c = SceneObject::Create("Box")->AddComponent<PolygonCollider2D>();
        c->SetPoints({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}});
        c->transform().SetLocalPosition(at);
        c->transform().SetLocalScale(glm::vec3(scale));
        return c;
    };
    PolygonCollider2D* a = box({100, 50, 0}, 0.5f);
    // The half sizes 10 and 5 are halved by the scale to 5 and 2.5 around (100, 50).
    const Rect bounds = a->WorldBounds();
    EXPECT_FLOAT_EQ(bounds.xMin(), 95.0f);
    EXPECT_FLOAT_EQ(bounds.xMax(), 105.0f);
    EXPECT_FLOAT_EQ(bounds.yMin(), 47.5f);
    EXPECT_FLOAT_EQ(bounds.yMax(), 52.5f);
    struct Case {
        glm::vec3 at;
        bool meets;
    };
    // The second box is unscaled, so the two meet up to 5 + 10 = 15 apart in x and 2.5 + 5 = 7.5
    // in y. Offsets of 15 and 7.5 touch exactly and count as meeting. These values are exact in a
    // float, so rounding cannot tip the result.
    for (const Case& k : {Case{{100, 50, 0}, true}, Case{{115, 50, 0}, true}, Case{{116, 50, 0}, false},
                          Case{{100, 57.5f, 0}, true}, Case{{100, 58, 0}, false}}) {
        PolygonCollider2D* b = box(k.at, 1.0f);
        EXPECT_EQ(a->BoundsOverlap(*b), k.meets) << k.at.x << "," << k.at.y;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(b->BoundsOverlap(*a), k.meets);
        b->SetEnabled(false);
        EXPECT_FALSE(a->BoundsOverlap(*b));
    }
}
