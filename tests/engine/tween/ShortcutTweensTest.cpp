// Property shortcuts: positions and axes, scales, rotations in each mode, paths, shakes, rectangles,
// and the colour, fill and alpha of interface elements.
#include <gtest/gtest.h>

#include <array>

#include "TweenFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/CanvasGroupTweens.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/ImageTweens.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using Axis = TransformTweens::Axis;

// Starts property tweens through the shortcut functions, advances the engine to a chosen moment
// and compares the object's property with the value worked out by hand. Linear easing makes
// progress equal to elapsed time over duration, so half the time means half the way. Rotations are
// compared by the angle between quaternions, since one rotation has several Euler triples. Start
// values are set before the engine is stepped, and a second group of steps usually runs to the end
// to check the exact final value.
class ShortcutTweensTest : public TweenFixture {};

// The tolerance applies to each component on its own, not to the distance between the points.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ShortcutTweensTest, TweensOfDifferentAxesOfOneValueRunSideBySide) {
    TransformTweens::LocalMoveAxis(transform(), Axis::X, 100.0f, 1.0f).SetEase(Ease::Linear);
    // Both moves write the local position, so each may change only its own component. This one
    // ends at 0.5 s, and Y must stay at -50 while X goes on to 100.
    TransformTweens::LocalMoveAxis(transform(), Axis::Y, -50.0f, 0.5f).SetEase(Ease::Linear);
    TransformTweens::ScaleAxis(transform(), Axis::Z, 3.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectVec(transform()->localPosition(), {50.0f, -50.0f, 0.0f}, 0.01f);
    ExpectVec(transform()->localScale(), {1.0f, 1.0f, 2.0f}, 0.01f);
    Seconds(0.5f);
    ExpectVec(transform()->localPosition(), {100.0f, -50.0f, 0.0f});
}

TEST_F(ShortcutTweensTest, WorldMovesFollowTheParent) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    // Passing false keeps the local position, so the child moves with its new parent and starts at
    // world x = 10.
    object->SetParent(parent, false);
    // The target is in world space. Half way from (10, 0, 0) to (0, 20, 0) is (5, 10, 0), whose
    // whole numbers are unchanged by the snapping asked for here. The end is local (-10, 20, 0),
    // as the parent stands at x = 10.
    TransformTweens::Move(transform(), {0.0f, 20.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectVec(transform()->position(), {5.0f, 10.0f, 0.0f}, 0.01f);
    Seconds(0.5f);
    ExpectVec(transform()->localPosition(), {-10.0f, 20.0f, 0.0f});
}

TEST_F(ShortcutTweensTest, SnappingRoundsEveryStep) {
    TransformTweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
    Frames(4);  // 1.33...
    EXPECT_FLOAT_EQ(transform()->localPosition().x, 1.0f);
}

TEST_F(ShortcutTweensTest, RotateModes) {
    struct Case {
        RotateMode mode;
        glm::vec3 start;
        glm::vec3 end;
        float zAtHalf;  // z angle half way (read back as the tween set it)
    };
    // Fast turns 20 degrees from 170 to 190, which is -170, so it is at 180 half way.
    // FastBeyond360 takes the numbers literally, and 170 down to -170 has its middle at 0.
    // LocalAxisAdd reads the end as an amount to add: 90 plus half of 90 is 135.
    const Case cases[] = {
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, -360}, -180.0f},
        {RotateMode::Fast, {0, 0, 170}, {0, 0, -170}, 180.0f},   // the short way through 180
        {RotateMode::FastBeyond360, {0, 0, 170}, {0, 0, -170}, 0.0f},  // the whole 340 back through 0
        {RotateMode::LocalAxisAdd, {0, 0, 90}, {0, 0, 90}, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The tween of the case before has run its full second by now, so it no longer writes the
        // rotation and each case begins at its own start.
        transform()->SetLocalEulerAngles(c.start);
        TransformTweens::LocalRotate(transform(), c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Seconds(0.5f);
        // Comparing rotations lets -180 and 180 count as equal, which comparing Euler numbers
        // would not.
        const glm::quat expected = Quaternion::Euler(0, 0, c.zAtHalf);
        EXPECT_LT(Quaternion::Angle(transform()->localRotation(), expected), 0.5f);
        Seconds(0.5f);
        const glm::quat end = c.mode == RotateMode::LocalAxisAdd ? Quaternion::Euler(c.start + c.end)
                                                                  : Quaternion::Euler(c.end);
        EXPECT_LT(Quaternion::Angle(transform()->localRotation(), end), 0.1f);
    }
}

TEST_F(ShortcutTweensTest, AnEndlessIncrementalTurnKeepsTurning) {
    TransformTweens::LocalRotate(transform(), {0, 0, 360}, 3.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // The half second after the first 3 s turn is a sixth of the next one, 60 degrees. The total
    // is 420, the same rotation as 60.
    Seconds(3.0f + 0.5f);
    EXPECT_LT(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 0, 60)), 0.5f);
}

TEST_F(ShortcutTweensTest, EulerStartsAreReadInTheTripleNearestTheEnd) {
    // A half turn about y reads back as (180, 0, 180); toward (0, 360, 0) it must count as (0, 180, 0).
    const glm::vec3 near = RotationTweener::EulerNear(Quaternion::Euler(0, 180, 0), {0, 360, 0});
    // The chosen triple must still describe the same rotation; only its numbers may differ.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(near), Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_NEAR(near.x, 0.0f, 0.01f);
    EXPECT_NEAR(near.z, 0.0f, 0.01f);
    transform()->SetLocalEulerAngles({0, 180, 0});
    TransformTweens::LocalRotate(transform(), {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Seconds(0.5f);
    // From (0, 180, 0) to (0, 360, 0) the middle is 270 about y. Starting at (180, 0, 180) would
    // instead pass through (90, 180, 90), a different rotation.
    EXPECT_LT(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 270, 0)), 0.5f);
}

TEST_F(ShortcutTweensTest, QuaternionRotationTakesTheShorterArc) {
    TransformTweens::LocalRotateQuaternion(transform(), Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_LT(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 45, 0)), 0.1f);
}

TEST_F(ShortcutTweensTest, PathsMoveAtConstantSpeedFromTheCurrentPosition) {
    transform()->SetPosition({0, 0, 0});
    // The current position is the start of the path and is not listed. The legs measure 30 and 10,
    // so the whole is 40 units, and at 0.9 s the object is 36 along: past the corner and 6 up the
    // second leg.
    const std::array<glm::vec3, 2> points = {glm::vec3(30, 0, 0), glm::vec3(30, 10, 0)};
    TransformTweens::Path(transform(), points, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);  // 20 of 40 units
    ExpectVec(transform()->position(), {20, 0, 0}, 0.05f);
    Seconds(0.4f);  // 36 units
    ExpectVec(transform()->position(), {30, 6, 0}, 0.05f);
    Seconds(0.1f);
    ExpectVec(transform()->position(), {30, 10, 0});
}

TEST_F(ShortcutTweensTest, CurvedPathsPassThroughEveryPoint) {
    const std::array<glm::vec3, 3> points = {glm::vec3(10, 10, 0), glm::vec3(20, 0, 0), glm::vec3(30, 10, 0)};
    Tween t = TransformTweens::Path(transform(), points, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    Frames(1);
    // The downcast relies on Path having made a PathTweener, and it gives access to the curve's
    // length and points, which the handle does not offer here.
    const auto* path = static_cast<const PathTweener*>(t.core());
    ASSERT_NE(path, nullptr);
    // Each straight leg, such as (0, 0) to (10, 10), is the square root of 200, about 14.142. The
    // upper limit of 1.2 times that total catches a curve that swings far out.
    EXPECT_GT(path->length(), 3.0f * 14.142f);  // longer than the three straight segments
    EXPECT_LT(path->length(), 3.0f * 14.142f * 1.2f);
    bool passed = false;
    // A curve through the centre of a ball of radius 0.1 spends about 0.2 units inside it, so
    // steps of 0.05 cannot jump over the point.
    for (float d = 0.0f; d < path->length(); d += 0.05f) {
        if (glm::length(path->PointAtDistance(d) - glm::vec3(20, 0, 0)) < 0.1f) passed = true;
    }
    EXPECT_TRUE(passed);
    Seconds(1.0f);
    ExpectVec(transform()->position(), {30, 10, 0});
}

TEST_F(ShortcutTweensTest, ShakesStayWithinTheirStrengthAndSettleWhereTheyStarted) {
    transform()->SetLocalPosition({0, -80, 0});
    transform()->SetLocalScale(glm::vec3(100.0f));
    ShakeOptions options{.strength = glm::vec3(10.0f), .vibrato = 20, .randomness = 90.0f, .fadeOut = true};
    TransformTweens::ShakePosition(transform(), 0.5f, options);
    TransformTweens::ShakeScale(transform(), 0.5f, options);
    float largest = 0.0f;
    // Fourteen frames last 0.467 s and stay inside the 0.5 s shake; the two after the loop pass
    // its end.
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        const glm::vec3 offset = transform()->localPosition() - glm::vec3(0, -80, 0);
        largest = std::max(largest, glm::length(offset));
        // The limit is on the length of the whole offset, so full strength on two axes at once
        // would fail.
        EXPECT_LE(glm::length(offset), 10.0f + 0.01f);
    }
    // Without a lower limit, a shake that never moved the object would pass too.
    EXPECT_GT(largest, 0.5f);
    Frames(2);
    ExpectVec(transform()->localPosition(), {0, -80, 0});
    ExpectVec(transform()->localScale(), glm::vec3(100.0f));
}

TEST_F(ShortcutTweensTest, RectangleTweens) {
    RectTransform* rt = SceneObject::Create("Rect", nullptr, true)->rectTransform();
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({46, 132});
    RectTransformTweens::AnchorPosY(rt, 120.0f, 1.0f).SetEase(Ease::Linear);
    RectTransformTweens::AnchorPosX(rt, -90.0f, 0.5f).SetEase(Ease::Linear);
    RectTransformTweens::SizeDelta(rt, {308, 132}, 1.0f).SetEase(Ease::Linear);
    // Half way, Y is between 20 and 120 at 70 and the width between 46 and 308 at 177, while the
    // shorter X tween has already arrived.
    Seconds(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, -90.0f, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().y, 70.0f, 0.01f);
    EXPECT_NEAR(rt->sizeDelta().x, 177.0f, 0.01f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 308.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 120.0f);
}

TEST_F(ShortcutTweensTest, ColourFadeFillAndGroupAlpha) {
    SceneObject* ui = SceneObject::Create("Ui", nullptr, true);
    auto* image = ui->AddComponent<Image>();
    auto* group = ui->AddComponent<CanvasGroup>();
    image->SetColor({1, 1, 1, 0});
    image->SetFillAmount(1.0f);
    group->alpha = 1.0f;
    // The fade takes 2 s and the other two tweens 1 s, so at 0.5 s alpha is at 0.25 while fill and
    // group alpha are at 0.5. Red staying at 1 shows that the fade writes alpha alone.
    GraphicTweens::Fade(image, 1.0f, 2.0f).SetEase(Ease::Linear);
    ImageTweens::FillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    CanvasGroupTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(image->color().a, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    // A colour tween over the running fade takes all four channels.
    GraphicTweens::Color(image, {0, 0, 0, 0.5f}, 1.0f).SetEase(Ease::Linear);
    // The colour tween ends at 1.5 s and the fade at 2 s, so both write alpha for a while and the
    // fade alone does so for the last half second.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(image->color().r, 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);  // the longer fade ends last and wins
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace engine
