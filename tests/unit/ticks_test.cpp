// Tick steps, positions and numbers over a table of ranges, from the
// everyday (-2..6) to the tiny, huge, negative, empty, reversed and
// non-finite, each of which must end with a bounded list and no hang.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/ticks.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string text(double v, TickStep s) {
  char b[kTickTextSize];
  formatTick(v, s, b, sizeof b);
  return b;
}

struct RangeCase {
  double lo, hi;
  int wanted;
  double step;                  // expected step, 0 for none
  std::vector<std::string> numbers;  // every tick's number with pixel rules off (empty: not checked)
};

TEST(Ticks, StepsPositionsAndNumbersOverATableOfRanges) {
  const RangeCase cases[] = {
      {-2, 6, 8, 1, {"-2", "-1", "0", "1", "2", "3", "4", "5", "6"}},
      {0, 8, 4, 2, {"0", "2", "4", "6", "8"}},
      {-2, 2, 8, 0.5, {"-2", "-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5", "2"}},
      {6, -2, 8, 1, {"-2", "-1", "0", "1", "2", "3", "4", "5", "6"}},  // reversed: swapped
      {-0.3, 0.7, 5, 0.2, {"-0.2", "0", "0.2", "0.4", "0.6"}},
      {0.1, 0.35, 4, 0.1, {"0.1", "0.2", "0.3"}},                      // 3 x 0.1 reads 0.3
      {-7.4, 16, 4, 10, {"0", "10"}},
      {-1e-12, 3e-12, 4, 1e-12, {"-1e-12", "0", "1e-12", "2e-12", "3e-12"}},
      {0, 5e-5, 5, 1e-5, {"0", "1e-05", "2e-05", "3e-05", "4e-05", "5e-05"}},
      {0, 4e6, 4, 1e6, {"0", "1e+06", "2e+06", "3e+06", "4e+06"}},
      {-30000, 90000, 6, 20000, {"-20000", "0", "20000", "40000", "60000", "80000"}},
      {1e300, 1.7e308, 4, 5e307, {}},                                   // near the largest double
      {-1.7e308, 1.7e308, 8, 5e307, {}},                                // the span itself overflows
      {4.94e-324, 4.94e-322, 2, -1, {}},                                // subnormal: whatever, bounded
      {3, 3, 5, 0, {}},                                                 // empty
      {0, kInf, 4, 0, {}},
      {-kInf, kInf, 4, 0, {}},
      {kNaN, 1, 4, 0, {}},
      {0, 1, 0, 0, {}},                                                 // no ticks wanted
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi << " wanted " << c.wanted);
    const TickStep s = tickStep(c.lo, c.hi, c.wanted);
    const AxisTicks t = axisTicks(c.lo, c.hi, c.wanted, 0, 0, 0);
    ASSERT_GE(t.count, 0);
    ASSERT_LE(t.count, kMaxTicks);
    if (c.step == 0) {
      EXPECT_FALSE(s.valid());
      EXPECT_EQ(t.count, 0);
      continue;
    }
    if (c.step > 0) {
      ASSERT_TRUE(s.valid());
      EXPECT_DOUBLE_EQ(s.value(), c.step);
      EXPECT_TRUE(s.mantissa == 1 || s.mantissa == 2 || s.mantissa == 5);
      EXPECT_LE(std::fmax(c.lo, c.hi) / c.wanted - std::fmin(c.lo, c.hi) / c.wanted, s.value() * (1 + 1e-12));
    }
    const double lo = std::fmin(c.lo, c.hi), hi = std::fmax(c.lo, c.hi);
    for (int i = 0; i < t.count; ++i) {
      EXPECT_GE(t.ticks[i].value, lo - 1e-6 * s.value());  // the ends are taken within a millionth of a step
      EXPECT_LE(t.ticks[i].value, hi + 1e-6 * s.value());
      if (i > 0) {
        EXPECT_GT(t.ticks[i].value, t.ticks[i - 1].value);
      }
      EXPECT_TRUE(t.ticks[i].numbered);
      EXPECT_NEAR(std::remainder(t.ticks[i].value, s.value()), 0, 1e-9 * s.value() + 1e-321);  // subnormals round
    }
    if (!c.numbers.empty()) {
      std::vector<std::string> got;
      for (int i = 0; i < t.count; ++i) got.emplace_back(t.ticks[i].text);
      EXPECT_EQ(got, c.numbers);
    }
  }
}

TEST(Ticks, RangesTooNarrowForTheirMagnitudeGetNoTicks) {
  // 1e20 .. 1e20 + 1e5: a step of 5e4, whose multiples there differ by
  // less than the doubles' spacing allows to tell apart.
  EXPECT_TRUE(tickStep(1e20, 1e20 + 1e5, 4).valid());
  EXPECT_EQ(axisTicks(1e20, 1e20 + 1e5, 4, 0, 0, 0).count, 0);
  // Far from the range's magnitude limit they are there, exact.
  const AxisTicks t = axisTicks(1e6, 1e6 + 1, 4, 0, 0, 0);
  ASSERT_EQ(t.count, 3);  // every 0.5
  EXPECT_EQ(t.ticks[1].value, 1000000.5);
  EXPECT_STREQ(t.ticks[0].text, "1e+06");
  EXPECT_STREQ(t.ticks[1].text, "1.0000005e+06");  // every digit the step needs, no more
}

TEST(Ticks, NumbersCarryNoNeedlessDigitsAndNoNegativeZero) {
  EXPECT_EQ(text(0.5, {5, -1}), "0.5");
  EXPECT_EQ(text(1.0, {5, -1}), "1");
  EXPECT_EQ(text(2, {1, 0}), "2");
  EXPECT_EQ(text(-1, {1, 0}), "-1");
  EXPECT_EQ(text(-0.0, {1, 0}), "0");
  EXPECT_EQ(text(0.04, {2, -2}), "0.04");
  EXPECT_EQ(text(0.1 + 0.2, {1, -1}), "0.3");
  EXPECT_EQ(text(1e-5, {5, -6}), "1e-05");
  EXPECT_EQ(text(1.5e-5, {5, -6}), "1.5e-05");
  EXPECT_EQ(text(2.5e6, {5, 5}), "2.5e+06");
  EXPECT_EQ(text(99999, {1, 0}), "99999");
  EXPECT_EQ(text(0.001, {1, -3}), "0.001");
}

TEST(Ticks, StepAtLeastIsTheSmallestOneTwoFiveStepNotBelowTheGap) {
  const struct {
    double min, step;
  } cases[] = {{1, 1}, {1.01, 2}, {2, 2}, {2.5, 5}, {5.1, 10}, {0.3, 0.5}, {1000, 1000}, {0.001, 0.001},
               {7e-300, 1e-299}, {3e307, 5e307}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(stepAtLeast(c.min).value(), c.step) << c.min;
  EXPECT_FALSE(stepAtLeast(0).valid());
  EXPECT_FALSE(stepAtLeast(-1).valid());
  EXPECT_FALSE(stepAtLeast(kNaN).valid());
  EXPECT_FALSE(stepAtLeast(1.7e308).valid());  // 2e308 is no double
}

TEST(Ticks, PixelRulesThinTheMarksAndNumberOnlyWhatFits) {
  // tau -2..6 at 20 px a unit, glyphs 9 px: marks every 1, "-2" and its
  // neighbours fit with a glyph between them only every 2.
  AxisTicks t = axisTicks(-2, 6, 8, 20, 6, 9);
  EXPECT_DOUBLE_EQ(t.step.value(), 1);
  ASSERT_EQ(t.count, 9);
  EXPECT_DOUBLE_EQ(t.numbers.value(), 2);
  for (int i = 0; i < t.count; ++i) {
    const bool even = std::fmod(std::fabs(t.ticks[i].value), 2) == 0;
    EXPECT_EQ(t.ticks[i].numbered, even) << t.ticks[i].value;
    EXPECT_EQ(std::strlen(t.ticks[i].text) > 0, even) << t.ticks[i].value;
  }
  // At 30 px a unit every mark carries its number.
  t = axisTicks(-2, 6, 8, 30, 6, 9);
  EXPECT_DOUBLE_EQ(t.numbers.value(), 1);
  for (int i = 0; i < t.count; ++i) EXPECT_TRUE(t.ticks[i].numbered);
  // Marks closer than the minimum gap are thinned: at 4 px a unit, 1-unit
  // marks would be 4 px apart, so they come every 2 (8 px).
  t = axisTicks(-2, 6, 8, 4, 6, 9);
  EXPECT_DOUBLE_EQ(t.step.value(), 2);
  // The number step is a multiple of the mark step: from marks every 2, not 5.
  t = axisTicks(0, 100, 50, 5, 6, 9);
  EXPECT_DOUBLE_EQ(t.step.value(), 2);
  EXPECT_TRUE(stepDivides(t.step, t.numbers));
  EXPECT_EQ(std::fmod(t.numbers.value(), 2), 0);
  // No room for a number anywhere in the range: marks only, never a number
  // that overlaps its neighbour.
  t = axisTicks(1e-6, 2e-6, 4, 1e-3, 0, 9);
  EXPECT_GT(t.count, 0);
  for (int i = 0; i < t.count; ++i) EXPECT_FALSE(t.ticks[i].numbered);
}

TEST(Ticks, NextStepAndDivisibility) {
  TickStep s{1, -1};
  const double expected[] = {0.2, 0.5, 1, 2, 5, 10};
  for (double e : expected) {
    s = nextStep(s);
    EXPECT_DOUBLE_EQ(s.value(), e);
  }
  EXPECT_TRUE(stepDivides({2, 0}, {1, 1}));
  EXPECT_FALSE(stepDivides({2, 0}, {5, 0}));
  EXPECT_FALSE(stepDivides({5, 0}, {2, 0}));
  EXPECT_FALSE(stepDivides({1, 1}, {5, 0}));
  EXPECT_TRUE(stepDivides({5, -1}, {1, 0}));
}

}  // namespace
