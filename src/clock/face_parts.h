#pragma once

#include <cstdint>

#include "draw/canvas.h"
#include "draw/color.h"
#include "draw/point.h"
#include "platform/clock.h"

namespace chronavia {

// What every face draws alike: the black ground, and the hands of the analog clocks.

// Fills width x height of the surface with black, outline included, wherever the canvas's
// origin lies; leaves the pen and brush solid black.
void ClearToBlack(TCanvas& canvas, std::int32_t width, std::int32_t height);

// The hand values at a time, in sixtieths of a turn.
long double HourHandValue(const LocalTime& time, bool discreteHours);
long double MinuteHandValue(const LocalTime& time, bool discreteMinutes);
long double SecondHandValue(const LocalTime& time, bool discreteSeconds);

// The circles (as diameters) that the hour, minute and second hand reach to, for hands that
// end on a circle of diameter reach.
struct HandDiameters {
  std::int32_t Hour;
  std::int32_t Minute;
  std::int32_t Second;
};
HandDiameters HandsReaching(std::int32_t reach);

// A hand from the centre to the circle of that diameter, at a dial value.
void DrawHand(TCanvas& canvas, Point centre, std::int32_t diameter, long double value, TColor color,
              std::int32_t width);

}  // namespace chronavia
