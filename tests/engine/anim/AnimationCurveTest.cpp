// Animation curves: Hermite segments with tangents, clamping outside the keys, steps, key order, JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/serial/Serial.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// Checks curve evaluation against values worked out by hand, then key editing and the JSON form.
// Evaluation tests build curves from keys of time, value, in tangent and out tangent, and compare
// points inside and outside the key range. JSON tests go through ReadCurve, which parses text and
// collects reading problems in the caller's context, so a test can inspect both the curve and the
// issues. The shared case record pairs a time with the value expected there.
struct CurveCase {
    float time;
    float expected;
};

// Only the parse is asserted; the result of Read is left to the caller, who judges it by the
// issues in ctx.
AnimationCurve ReadCurve(const char* text, engine::ReadContext& ctx) {
    engine::Json json;
    EXPECT_TRUE(engine::ParseJson(text, json));
    AnimationCurve curve;
    engine::Read(json, curve, ctx);
    return curve;
}

}  // namespace

TEST(AnimationCurveTest, LinearCurveIsStraightAndClampedOutsideItsKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    // The slope is 10 / 2 = 5 per second, so 0.5 gives 2.5; times -1 and 9 take the end values 0
    // and 10.
    const CurveCase cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},  {0.5f, 2.5f}, {1.0f, 5.0f},
                               {1.5f, 7.5f},  {2.0f, 10.0f}, {9.0f, 10.0f}};
    for (const CurveCase& c : cases) EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurveTest, FlatTangentsEaseInAndOutSymmetrically) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t² - 2t³
    EXPECT_NEAR(ease.Evaluate(0.75f), 1.0f - 0.15625f, 1e-6f);
    // 3 · 0.01 - 2 · 0.001 = 0.028, well under the straight line's 0.1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentBetweenKeys) {
    // Same ends, a steep start: the curve overshoots the straight line early on.
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // At 0.25, h10 is 0.140625 and h01 is 0.15625, so 4 · 0.140625 + 0.15625 = 0.71875.
    EXPECT_NEAR(steep.Evaluate(0.25f), 0.71875f, 1e-6f);  // h10·4 + h01
    EXPECT_NEAR(steep.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    // Exact comparison works because the left value is held, not interpolated; the jump to 3 comes
    // exactly at the key's time.
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve one({{2.0f, 7.0f, 0.0f, 0.0f}});
    EXPECT_EQ(one.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(5.0f), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 4.0f).Evaluate(0.5f), 4.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndAKeyAtAnExistingTimeReplacesIt) {
    AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    // AddKey returns the key's index in time order: 0.5 lands between 0 and 1, at index 1. The
    // next call meets the key at 1.0 and overwrites it at index 2, so the length stays 3.
    EXPECT_EQ(curve.AddKey({0.5f, 5.0f}), 1u);
    EXPECT_EQ(curve.AddKey({1.0f, 20.0f}), 2u);
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[2].value, 20.0f);
    EXPECT_EQ(curve.EndTime(), 1.0f);
}

TEST(AnimationCurveTest, ReadsObjectOrArrayFormsAndSortsTheKeys) {
    engine::ReadContext ctx;
    const AnimationCurve fromObject =
        ReadCurve(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 2}]})", ctx);
    ASSERT_EQ(fromObject.length(), 2u);
    EXPECT_EQ(fromObject.keys()[0].outTangent, 2.0f);
    // At the middle h10 is 0.125 and h01 is 0.5, giving 0.25 + 1 = 1.25. The keys come in reverse
    // order, so this also needs the sort.
    EXPECT_NEAR(fromObject.Evaluate(0.5f), 1.25f, 1e-6f);  // h10·2 + h01·2
    const AnimationCurve fromArray = ReadCurve(R"([{"time": 0, "value": 3}])", ctx);
    EXPECT_EQ(fromArray.Evaluate(1.0f), 3.0f);
    EXPECT_TRUE(ctx.ok()) << ctx.Summary();
}

TEST(AnimationCurveTest, BadJsonIsReportedWithItsPathAndKeepsTheRest) {
    engine::ReadContext ctx;
    const AnimationCurve curve = ReadCurve(R"({"keys": [{"time": 0, "value": 1}, {"time": "late"}]})", ctx);
    // The text in place of a number yields one issue naming the key's index and field, while the
    // first key still evaluates.
    ASSERT_EQ(ctx.issues().size(), 1u);
    EXPECT_NE(ctx.issues()[0].find("keys[1].time"), std::string::npos) << ctx.issues()[0];
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);

    engine::ReadContext wrong;
    AnimationCurve kept = AnimationCurve::Constant(0.0f, 1.0f, 9.0f);
    engine::Json json = "not a curve";
    // A value of the wrong kind makes Read fail and leaves the target's earlier keys untouched.
    EXPECT_FALSE(engine::Read(json, kept, wrong));
    EXPECT_EQ(kept.Evaluate(0.5f), 9.0f);
}

TEST(AnimationCurveTest, WriteReadsBackTheSameCurve) {
    const AnimationCurve original({{0.0f, 1.0f, 0.5f, -0.5f}, {2.0f, 4.0f, 1.0f, 0.0f}});
    AnimationCurve copy;
    ASSERT_TRUE(engine::Read(engine::Write(original), copy));
    ASSERT_EQ(copy.length(), 2u);
    // 0.3 and 1.1 lie between the keys, where a lost or rounded tangent would change the result.
    for (float t : {0.0f, 0.3f, 1.1f, 2.0f}) EXPECT_EQ(copy.Evaluate(t), original.Evaluate(t));
}
