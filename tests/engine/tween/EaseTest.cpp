// Easing curves: ends, known points, and which curves leave the 0..1 range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Samples Easing::Evaluate at fixed times and compares the results with bounds, closed-form values
// and other curves. The tests keep no state between them; what they share is this list of curves
// and two predicates that sort the curves by shape. The loops over the list apply the end-point,
// range and monotonic checks, and the predicates decide which of these a curve is excused from. A
// curve left out of the list is skipped by those loops, so a new enumerator has to be added here,
// and to a predicate if it overshoots or bounces.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

// Curves named here are excused from the whole range test, because they dip below 0 or pass 1 on
// the way.
bool Overshoots(Ease e) {
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
           e == Ease::OutElastic || e == Ease::InOutElastic;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsItsInput) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, -3.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 7.0f), 1.0f, 1e-5f);
    }
}

bool Bounces(Ease e) { return e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce; }

TEST(EaseTest, CurvesWithoutOvershootStayInsideTheRangeAndAllButBouncesRiseSteadily) {
    for (Ease e : kAll) {
        if (Overshoots(e)) continue;
        SCOPED_TRACE(static_cast<int>(e));
        // Zero is the value at t = 0, so the first sample is compared with the start of the curve.
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = Easing::Evaluate(e, i / 100.0f);
            EXPECT_GE(v, -1e-5f);
            if (!Bounces(e)) {
                EXPECT_GE(v, last - 1e-5f);
            }
            EXPECT_LE(v, 1.0f + 1e-5f);
            last = v;
        }
    }
}

TEST(EaseTest, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: InOutCubic at 0.75 gives 1 - (2 * 0.25)^3 / 2 = 0.9375, InExpo at 0.5 gives
    // 2^(10 * 0.5 - 10) = 2^-5 = 0.03125, and OutBounce at 1/2.75 is at its first touch of 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InSine, 0.5f, 1.0f - std::cos(0.7853982f)},
        {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
        // (s + 1) t^3 - s t^2 with s = 1.70158
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticLeaveTheRangeOnTheirSide) {
    // Starting the extremes at 0 means a curve that never went negative would leave the minimum at
    // 0 and fail the check below.
    float inBackMin = 0.0f, outBackMax = 0.0f, outElasticMax = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        inBackMin = std::min(inBackMin, Easing::Evaluate(Ease::InBack, t));
        outBackMax = std::max(outBackMax, Easing::Evaluate(Ease::OutBack, t));
        outElasticMax = std::max(outElasticMax, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(inBackMin, -0.09f);  // about -0.1 with the usual overshoot
    EXPECT_GT(outBackMax, 1.09f);
    EXPECT_GT(outElasticMax, 1.2f);
    // A larger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 4.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InExpo, Ease::OutExpo}, {Ease::InBounce, Ease::OutBounce},
                                           {Ease::InBack, Ease::OutBack},  {Ease::InCirc, Ease::OutCirc}};
    for (const auto& [in, out] : pairs) {
        for (float t : {0.1f, 0.35f, 0.8f}) {
            // An in curve is its out curve turned half round about the centre: InQuad(0.1) = 0.01
            // and 1 - OutQuad(0.9) = 1 - 0.99 = 0.01.
            EXPECT_NEAR(Easing::Evaluate(in, t), 1.0f - Easing::Evaluate(out, 1.0f - t), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace engine
