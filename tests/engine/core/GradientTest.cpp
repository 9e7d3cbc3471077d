// Gradient evaluation: colour and alpha keys blend separately; the ends hold.
#include <gtest/gtest.h>

#include "engine/core/Gradient.h"

namespace engine {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(GradientTest, WithoutKeysIsOpaqueWhite) { ExpectColor(Gradient{}.Evaluate(0.3f), Color::White()); }

TEST(GradientTest, BlendsColourAndAlphaFromTheirOwnKeys) {
    Gradient g;
    // Given out of order, and with an alpha on the colour keys that must not leak into the result.
    g.SetKeys({{{0, 0, 1, 0.2f}, 1.0f}, {{1, 0, 0, 0.9f}, 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    EXPECT_FLOAT_EQ(g.colorKeys().front().time, 0.0f);
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0});
    ExpectColor(g.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 1});
    ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 1});
}

TEST(GradientTest, TimesOutsideTheKeysTakeTheNearestKey) {
    Gradient g;
    g.SetKeys({{{1, 0, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 0.8f}}, {{0.4f, 0.3f}});
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0.4f});
    ExpectColor(g.Evaluate(-5.0f), {1, 0, 0, 0.4f});
    ExpectColor(g.Evaluate(1.0f), {0, 1, 0, 0.4f});
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0.5f, 0, 0.4f});
}

}  // namespace
}  // namespace engine
