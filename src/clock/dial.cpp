#include "clock/dial.h"

#include <cmath>

#include "clock/rounding.h"

namespace chronavia {

namespace {

// The extended values nearest to pi, pi/2 and 3 pi/2.
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kHalfPi = 1.57079632679489661923132169163975144L;
constexpr long double kThreeHalvesPi = 4.71238898038468985769396507491925432L;

}  // namespace

long double DialAngle(long double value) { return ((value / 60.0L) * 2.0L) * kPi; }

Point DialPoint(std::int32_t diameter, std::int32_t centreX, std::int32_t centreY,
                long double value) {
  // Through the reflected angle, in this order, so that every platform lands on the same
  // pixel where the exact offset lies near a half.
  const long double angle = DialAngle(value);
  const bool leftHalf = angle > kPi;
  const long double reflected = leftHalf ? kThreeHalvesPi - angle : kHalfPi - angle;
  const long double radius = static_cast<long double>(diameter / 2);
  const std::int32_t dy = RoundToEven(radius * std::sin(reflected));
  const std::int32_t dx = RoundToEven(radius * std::cos(reflected));
  if (leftHalf) return {centreX - dx, centreY + dy};
  return {centreX + dx, centreY - dy};
}

Point DialMarks::At(std::int32_t diameter, std::int32_t centreX, std::int32_t centreY,
                    std::int32_t value) {
  if (!known_ || diameter != diameter_ || centreX != centreX_ || centreY != centreY_) {
    for (std::int32_t i = 1; i <= 60; ++i) {
      points_[i - 1] = DialPoint(diameter, centreX, centreY, i);
    }
    diameter_ = diameter;
    centreX_ = centreX;
    centreY_ = centreY;
    known_ = true;
  }
  return points_[value - 1];
}

}  // namespace chronavia
