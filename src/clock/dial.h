#pragma once

#include <array>
#include <cstdint>

#include "draw/point.h"

namespace chronavia {

// A dial value in sixtieths of a turn, clockwise from 12 o'clock, as an angle in radians.
// Not reduced to one turn: 60 gives 2 pi.
long double DialAngle(long double value);

// The point at a dial value on the circle of radius diameter div 2 around the centre.
Point DialPoint(std::int32_t diameter, std::int32_t centreX, std::int32_t centreY,
                long double value);

// The points at the whole dial values 1 to 60 on one circle, as DialPoint gives them, worked
// out again only for another circle: a face puts its dots and numbers at the same places frame
// after frame.
class DialMarks {
 public:
  // value: 1 to 60.
  Point At(std::int32_t diameter, std::int32_t centreX, std::int32_t centreY, std::int32_t value);

 private:
  std::int32_t diameter_ = 0;
  std::int32_t centreX_ = 0;
  std::int32_t centreY_ = 0;
  bool known_ = false;
  std::array<Point, 60> points_{};
};

}  // namespace chronavia
