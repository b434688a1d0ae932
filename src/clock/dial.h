#pragma once

#include <cstdint>

#include "draw/point.h"

namespace chronavia {

// A dial value in sixtieths of a turn, clockwise from 12 o'clock, as an angle in radians.
// Not reduced to one turn: 60 gives 2 pi.
long double DialAngle(long double value);

// The point at a dial value on the circle of radius diameter div 2 around the centre.
Point DialPoint(std::int32_t diameter, std::int32_t centreX, std::int32_t centreY,
                long double value);

}  // namespace chronavia
