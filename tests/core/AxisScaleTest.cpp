// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "results/AxisScale.h"

using namespace quillmar;

namespace {

// Holds two ways of laying out a chart axis to exact ticks and then to bare guarantees.
// ScaleFromSmallest puts its first tick on the smallest value itself, while ScaleAround leaves
// equal room at both ends and ticks on multiples of a round step. Ordinary values are compared
// tick by tick through this helper; extreme ones are checked only for finite limits, coverage and
// rising ticks.
void ExpectTicks(const TAxisScale& scale, const std::vector<double>& expected) {
    // A fatal check here returns from the helper only, so it guards the indexing below but the
    // calling test goes on.
    ASSERT_EQ(scale.ticks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(scale.ticks[i], expected[i], 1e-12) << "tick " << i;
    for (double t : scale.ticks) {
        EXPECT_GE(t, scale.min - 1e-12);
        EXPECT_LE(t, scale.max + 1e-12);
    }
}

TEST(ScaleFromSmallest, FirstTickIsTheSmallestValueUnrounded) {
    // Span 0.05 in five intervals: step 0.01, starting at 0.1234 itself.
    const TAxisScale s = ScaleFromSmallest({0.1734, 0.1234, 0.15}, 5, 0.1, 0.25);
    // The margins are fractions of the span: 0.1 × 0.05 = 0.005 below and 0.25 × 0.05 = 0.0125
    // above. The top is then 0.1859, which admits a tick at 0.1834, past the largest value, but
    // not one at 0.1934.
    EXPECT_NEAR(s.min, 0.1234 - 0.005, 1e-12);
    EXPECT_NEAR(s.max, 0.1234 + 0.05 * 1.25, 1e-12);
    ExpectTicks(s, {0.1234, 0.1334, 0.1434, 0.1534, 0.1634, 0.1734, 0.1834});
}

TEST(ScaleFromSmallest, SingleOrEqualValuesStillSpanAnAxis) {
    // Equal values have no span to divide, so the scale must find a width of its own; with a lower
    // margin of 0 it still starts at the value.
    const TAxisScale one = ScaleFromSmallest({0.5, 0.5}, 5, 0, 0.25);
    EXPECT_DOUBLE_EQ(one.min, 0.5);
    EXPECT_GT(one.max, 0.5);
    EXPECT_GE(one.ticks.size(), 2u);

    const TAxisScale zero = ScaleFromSmallest({0.0}, 5, 0, 0.25);
    EXPECT_DOUBLE_EQ(zero.min, 0.0);
    EXPECT_GT(zero.max, 0.0);

    const TAxisScale none = ScaleFromSmallest({}, 5, 0, 0.25);
    EXPECT_LT(none.min, none.max);
    EXPECT_FALSE(none.ticks.empty());
}

TEST(ScaleFromSmallest, StepNeverFinerThanTheLabelsShow) {
    // Values 1e-6 apart would give labels that all read the same.
    const TAxisScale s = ScaleFromSmallest({0.1, 0.100001}, 5, 0, 0.25);
    ASSERT_GE(s.ticks.size(), 2u);
    // Five intervals over 1e-6 would ask for a step near 2e-7; the scale stops at 0.0001 instead.
    EXPECT_NEAR(s.ticks[1] - s.ticks[0], 0.0001, 1e-12);
}

TEST(ScaleAround, MarginOnBothSidesAndTicksOnMultiplesOfTheStep) {
    const TAxisScale s = ScaleAround({75.5, 150.25}, 6, 0.125);
    EXPECT_LT(s.min, 75.5);
    EXPECT_GT(s.max, 150.25);
    EXPECT_NEAR(75.5 - s.min, s.max - 150.25, 1e-9);
    // An eighth of the span 74.75 is about 9.34, giving ends near 66.2 and 159.6, so 60 and 160
    // both fall just outside.
    ExpectTicks(s, {80, 100, 120, 140});
}

TEST(ScaleAround, WholeNumbersGetWholeSteps) {
    // Run numbers 1 to 3: a step of 0.5 would label runs that do not exist.
    ExpectTicks(ScaleAround({1, 2, 3}, 6, 0.125), {1, 2, 3});
    ExpectTicks(ScaleAround({1}, 6, 0.125), {1});
    ExpectTicks(ScaleAround({0.5, 1.5}, 6, 0.125), {0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6});
}

// Values near the limits of a double: the range covers them all without overflowing, and a
// few distinct ticks stand inside it.
TEST(AxisScale, ValuesNearTheLimitsOfADouble) {
    constexpr double Max = std::numeric_limits<double>::max();
    // From -Max to Max the plain difference overflows to infinity. At 1e17 neighbouring doubles
    // are 16 apart, so that pair has no room for a tick between its values.
    const std::vector<std::vector<double>> cases = {
        {1e308},           {1e308, 1e308},     {Max},           {-Max},
        {-Max, Max},       {1e308, Max},       {-1e308, 1e308}, {5e-324},
        {1e17, 1e17 + 16}, {1e300, 1e300, -5},
    };
    for (const std::vector<double>& values : cases) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        for (const TAxisScale& s : {ScaleFromSmallest(values, 5, 0.06, 0.25),
                                    ScaleAround(values, 6, 0.125), ScaleAround(values, 1, 0.5)}) {
            SCOPED_TRACE(testing::Message() << values.front() << " .. " << values.back());
            // Checked first because an infinite limit would pass the coverage checks below.
            ASSERT_TRUE(std::isfinite(s.min) && std::isfinite(s.max));
            EXPECT_LE(s.min, *low);
            EXPECT_GE(s.max, *high);
            ASSERT_FALSE(s.ticks.empty());
            EXPECT_LE(s.ticks.size(), 20u);
            for (std::size_t i = 0; i < s.ticks.size(); ++i) {
                EXPECT_TRUE(std::isfinite(s.ticks[i]));
                EXPECT_GE(s.ticks[i], s.min);
                EXPECT_LE(s.ticks[i], s.max);
                if (i > 0) {
                    // A step too small for the size of the value is lost in rounding and would
                    // repeat the same tick.
                    EXPECT_GT(s.ticks[i], s.ticks[i - 1]);
                }
            }
        }
    }
}

} // namespace
