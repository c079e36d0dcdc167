/*
 * Sets bounds and values on a slider and checks what it keeps, reports and fills. The clamping
 * cases include bounds in reverse order, infinity and values that are not numbers. Further tests
 * cover a bar that climbs in steps, the normalized value, rounding to whole numbers, and the
 * rectangle filled in each direction.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"

namespace {

using eng::Slider;

// The bounds change one at a time, and a change clamps the current value again, so the tests set
// their value after this call.
void bounds(Slider& s, float lo, float hi) {
  s.setMinValue(lo);
  s.setMaxValue(hi);
}

struct ClampCase {
  float lo, hi, set, expected;
};

class SliderClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamp, KeepsTheValueBetweenTheBounds) {
  const ClampCase& c = GetParam();
  Slider s;
  bounds(s, c.lo, c.hi);
  s.setValue(c.set);
  EXPECT_FLOAT_EQ(s.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(ClampCase{7, 70, 35, 35}, ClampCase{7, 70, 73.5f, 70},
                                           ClampCase{7, 70, 3.5f, 7}, ClampCase{7, 70, -1e30f, 7},
                                           ClampCase{7, 70, std::numeric_limits<float>::infinity(), 70},
                                           // Bounds given the wrong way round still hold the value between them.
                                           ClampCase{70, 7, 100, 70}, ClampCase{70, 7, 0, 7}, ClampCase{5, 5, 9, 5}));

TEST(SliderTest, ChangingABoundClampsTheValueAgain) {
  Slider s;
  bounds(s, 0, 100);
  s.setValue(90);
  s.setMaxValue(70);
  EXPECT_FLOAT_EQ(s.value(), 70);
  s.setMinValue(80);
  EXPECT_FLOAT_EQ(s.value(), 70); // between 70 and 80, whichever order
  // The range is now 80 to 100, so the 70 left from before rises to the new low end.
  s.setMaxValue(100);
  EXPECT_FLOAT_EQ(s.value(), 80);
}

TEST(SliderTest, NotANumberLeavesEverythingAsItWas) {
  Slider s;
  bounds(s, 0, 10);
  s.setValue(4);
  // Comparisons with a NaN are false, so clamping by comparison alone could let one through; all
  // three setters must ignore it.
  s.setValue(std::nanf(""));
  s.setMaxValue(std::nanf(""));
  s.setNormalizedValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s.value(), 4);
  EXPECT_FLOAT_EQ(s.maxValue(), 10);
}

TEST(SliderTest, PowerBarStepsReachTheMaximumExactly) {
  // The power bar of the cannon: 7 to 70 in steps of 70 / 20, clamped at the top.
  Slider s;
  bounds(s, 7, 70);
  s.setValue(7);
  // 70 / 20 is 3.5, which a float holds exactly, so the sums on the way up carry no rounding
  // error.
  const float step = s.maxValue() / 20.f;
  int frames = 0;
  // The exact comparison ends the loop only if the value lands on the maximum itself, not merely
  // close to it.
  while (s.value() != s.maxValue()) {
    s.setValue(s.value() + step);
    ++frames;
  }
  // From 7 to 70 is 63, and 63 / 3.5 is 18 steps.
  EXPECT_EQ(frames, 18);
  s.setValue(s.value() + step);
  EXPECT_EQ(s.value(), 70.f);
}

TEST(SliderTest, NormalizedValueAndWholeNumbers) {
  Slider s;
  bounds(s, 10, 20);
  s.setValue(15);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  s.setNormalizedValue(2.f);
  EXPECT_FLOAT_EQ(s.value(), 20);
  Slider flat;
  bounds(flat, 3, 3);
  // Equal bounds leave a range of zero, where (value - min) / (max - min) would divide by zero;
  // the expected answer is 0.
  EXPECT_FLOAT_EQ(flat.normalizedValue(), 0.f);
  Slider whole;
  bounds(whole, 0, 10);
  whole.wholeNumbers = true;
  whole.setValue(3.6f);
  EXPECT_FLOAT_EQ(whole.value(), 4.f);
}

struct FillCase {
  Slider::Direction direction;
  eng::Rect expected;
};

class SliderFill : public ::testing::TestWithParam<FillCase> {};

// A value of 1 in 0 to 4 fills a quarter: 50 of the 200 width or 10 of the 40 height. RightToLeft
// therefore starts at 100 + 200 - 50 = 250, and BottomToTop at 50 + 40 - 10 = 80, as y grows
// downwards.
TEST_P(SliderFill, FillCoversThePartTheValueReaches) {
  Slider s;
  bounds(s, 0, 4);
  s.setValue(1);
  s.direction = GetParam().direction;
  EXPECT_EQ(s.fillRect({100, 50, 200, 40}), GetParam().expected);
  s.setValue(0);
  EXPECT_TRUE(s.fillRect({100, 50, 200, 40}).empty());
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderFill,
                         ::testing::Values(FillCase{Slider::Direction::LeftToRight, {100, 50, 50, 40}},
                                           FillCase{Slider::Direction::RightToLeft, {250, 50, 50, 40}},
                                           FillCase{Slider::Direction::BottomToTop, {100, 80, 200, 10}},
                                           FillCase{Slider::Direction::TopToBottom, {100, 50, 200, 10}}));

TEST(SliderTest, FillInsetShrinksTheFillArea) {
  Slider s;
  bounds(s, 0, 1);
  s.setValue(1);
  s.fillInset = 5;
  // The inset comes off both sides: 100 - 2 * 5 = 90 wide and 30 - 2 * 5 = 20 high.
  EXPECT_EQ(s.fillRect({0, 0, 100, 30}), (eng::Rect{5, 5, 90, 20}));
}

} // namespace
