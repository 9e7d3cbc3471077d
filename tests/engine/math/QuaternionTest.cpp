// Quaternion helpers: the Euler convention shared with Transform, look rotations (degenerate ones
// included), clamped and normalised interpolation, angles.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Engine.h"

using engine::Quaternion;

namespace {

// Checks each component separately, so a failure shows which axis is off; the default tolerance
// leaves room for float rounding.
void ExpectVecNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Same rotation (q and -q are the same).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1e-5
    // lets through about half a degree. A result far from unit length fails here too.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace

TEST(QuaternionTest, EulerIsTheRotationTransformSetsForTheSameAngles) {
    engine::Engine engine;
    engine::Transform& t = engine::SceneObject::Create("T")->transform();
    for (const glm::vec3& e : {glm::vec3(30, 0, 0), glm::vec3(10, 20, 30), glm::vec3(-45, 170, 5)}) {
        t.SetLocalEulerAngles(e);
        ExpectSameRotation(Quaternion::Euler(e), t.localRotation());
        // Compares a turned vector, not the angles, because several triples give one rotation:
        // (-45, 170, 5) equals (135, 10, 185).
        ExpectVecNear(Quaternion::Euler(Quaternion::EulerAngles(t.localRotation())) * glm::vec3(1, 2, 3),
                      t.localRotation() * glm::vec3(1, 2, 3));
    }
}

TEST(QuaternionTest, EulerAppliesXThenYThenZAboutFixedAxes) {
    // The order shows in the result: with Y first, +Y would stay put and X would then take it to
    // +Z, not +X.
    const glm::quat q = Quaternion::Euler(90, 90, 0);
    // X by 90 takes +Y to +Z; Y by 90 then takes +Z to +X.
    ExpectVecNear(q * glm::vec3(0, 1, 0), glm::vec3(1, 0, 0));
    ExpectVecNear(Quaternion::Euler(0, 0, 90) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
}

TEST(QuaternionTest, LookRotationTurnsForwardAndKeepsUp) {
    // Includes the half turn to straight behind and directions that are not unit length.
    const glm::vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
    for (const glm::vec3& d : dirs) {
        const glm::quat q = Quaternion::LookRotation(d);
        ExpectVecNear(q * glm::vec3(0, 0, 1), glm::normalize(d));
        EXPECT_NEAR(glm::dot(q * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);  // no roll
        // A level right axis also fits an upside-down pose, so up must not point below the
        // horizon.
        EXPECT_GE((q * glm::vec3(0, 1, 0)).y, 0.0f);
    }
}

TEST(QuaternionTest, DegenerateLookRotationsStayValid) {
    ExpectSameRotation(Quaternion::LookRotation(glm::vec3(0)), Quaternion::Identity());
    // Straight up is parallel to world up, so their cross product gives no right axis. Roll is
    // left open here; only forward and unit length are checked.
    const glm::quat up = Quaternion::LookRotation(glm::vec3(0, 5, 0));
    ExpectVecNear(up * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(up), 1.0f, 1e-6f);
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, glm::vec3(0)), Quaternion::Identity());
}

TEST(QuaternionTest, InterpolationIsClampedNormalisedAndTakesTheShortWay) {
    const glm::quat minus90 = Quaternion::Euler(0, 0, -90);
    const glm::quat identity = Quaternion::Identity();
    // Half-way between a quarter turn and none is an eighth turn, for both blends.
    ExpectSameRotation(Quaternion::Lerp(minus90, identity, 0.5f), Quaternion::Euler(0, 0, -45));
    ExpectSameRotation(Quaternion::Slerp(minus90, identity, 0.5f), Quaternion::Euler(0, 0, -45));
    // A factor of 7 counts as 1 and gives the end; -3 below counts as 0 and gives the start.
    ExpectSameRotation(Quaternion::Lerp(minus90, identity, 7.0f), identity);
    ExpectSameRotation(Quaternion::Slerp(minus90, identity, -3.0f), minus90);
    // A plain linear blend at 0.3 would have a length of about 0.94.
    EXPECT_NEAR(glm::length(Quaternion::Lerp(minus90, identity, 0.3f)), 1.0f, 1e-6f);
    // -q is the same rotation as q: the blend must not swing the long way through 180°.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(minus90, -identity, 0.5f), Quaternion::Euler(0, 0, -45)),
                0.0f, 1e-2f);
}

TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeed) {
    const glm::quat a = Quaternion::Identity();
    // The wide arc tells slerp from a normalised linear blend, which at 0.25 would have turned
    // about 34.5° instead of 40°.
    const glm::quat b = Quaternion::Euler(0, 160, 0);
    for (float t : {0.1f, 0.25f, 0.6f})
        EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, t)), 160.0f * t, 0.01f);
    // Unclamped, a factor of 2 doubles the 40° turn. The result stays below 180°, where the
    // shortest angle still equals the turn made.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 40, 0), 2.0f)), 80.0f,
                0.01f);
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), -Quaternion::Identity()), 0.0f, 1e-3f);
    const glm::quat target = Quaternion::Euler(0, 90, 0);
    // The step is a limit in degrees: 30 of the 90 are covered.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(),
                                  Quaternion::RotateTowards(Quaternion::Identity(), target, 30)),
                30.0f, 1e-2f);
    // A step larger than the remaining 90° stops at the target instead of overshooting.
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 500.0f), target);
}
