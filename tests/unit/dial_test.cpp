/*
 * Checks the geometry of the clock face. DialAngle turns a dial value into radians, DialPoint
 * turns a diameter, a centre and a value into a pixel, and DialMarks must give the same pixels
 * while keeping them between calls. Values run clockwise from the top, and y grows downwards.
 */
#include "clock/dial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

namespace chronavia {
namespace {

struct DialCase {
  const char* name;
  std::int32_t diameter;
  long double value;
  Point point;
};

class DialPointTest : public testing::TestWithParam<DialCase> {};

TEST_P(DialPointTest, PointAroundCentre500x400) {
  EXPECT_EQ(DialPoint(GetParam().diameter, 500, 400, GetParam().value), GetParam().point);
}

// At diameter 200 the value 7.5 is an eighth of a turn: 100 x 0.707 = 70.7 each way, so (570.7,
// 329.3) rounds to (571, 329). Diameter 201 halves to the same radius of 100. A negative diameter
// mirrors through the centre, so 7.5 lands where 37.5 would.
INSTANTIATE_TEST_SUITE_P(
    Table, DialPointTest,
    testing::Values(DialCase{"Top", 200, 0, {500, 300}},
                    DialCase{"RightExactlyHalfPi", 200, 15, {600, 400}},
                    DialCase{"BottomExactlyPiTakesSecondBranch", 200, 30, {500, 500}},
                    DialCase{"LeftFirstBranch", 200, 45, {400, 400}},
                    DialCase{"SixtyIsTheTop", 200, 60, {500, 300}},
                    DialCase{"SevenAndAHalf", 200, 7.5L, {571, 329}},
                    DialCase{"TwentyTwoAndAHalf", 200, 22.5L, {571, 471}},
                    DialCase{"ThirtySevenAndAHalf", 200, 37.5L, {429, 471}},
                    DialCase{"FiftyTwoAndAHalf", 200, 52.5L, {429, 329}},
                    DialCase{"One", 200, 1, {510, 301}}, DialCase{"FiftyNine", 200, 59, {490, 301}},
                    DialCase{"OddDiameterTruncates", 201, 7.5L, {571, 329}},
                    DialCase{"OddDiameterRight", 201, 15, {600, 400}},
                    DialCase{"DiameterZero", 0, 37.5L, {500, 400}},
                    DialCase{"DiameterOne", 1, 15, {500, 400}},
                    DialCase{"NegativeMirrorsRight", -200, 15, {400, 400}},
                    DialCase{"NegativeMirrorsTop", -200, 0, {500, 500}},
                    DialCase{"NegativeMirrorsSevenAndAHalf", -200, 7.5L, {429, 471}},
                    DialCase{"LargeDiameterTwenty", 600, 20, {760, 550}}),
    [](const auto& info) { return info.param.name; });

// Kept points must follow the circle: a layout change or the burn-in guard moves it.
TEST(DialMarksTest, SameAsDialPointOnEachCircleInTurn) {
  struct Circle {
    std::int32_t diameter, x, y;
  };
  // One object serves all the circles, so points kept from the circle before would show up as a
  // mismatch.
  DialMarks marks;
  // The diameter, x and y change one at a time, then the first circle returns.
  for (const Circle circle : {Circle{200, 500, 400}, Circle{201, 500, 400}, Circle{201, 501, 400},
                              Circle{201, 501, 399}, Circle{200, 500, 400}}) {
    for (std::int32_t value = 1; value <= 60; ++value) {
      ASSERT_EQ(marks.At(circle.diameter, circle.x, circle.y, value),
                DialPoint(circle.diameter, circle.x, circle.y, value))
          << circle.diameter << " at " << circle.x << "," << circle.y << ", value " << value;
    }
  }
}

// The comparison is exact, so a result off in its last bit fails. 90 gives three pi, not pi: whole
// turns stay in the angle.
TEST(DialAngleTest, SixtiethsOfATurnWithoutReduction) {
  EXPECT_EQ(DialAngle(0), 0.0L);
  EXPECT_EQ(DialAngle(30), std::numbers::pi_v<long double>);
  EXPECT_EQ(DialAngle(60), 2 * std::numbers::pi_v<long double>);
  EXPECT_EQ(DialAngle(90), 3 * std::numbers::pi_v<long double>);
}

}  // namespace
}  // namespace chronavia
