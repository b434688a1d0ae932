/*
 * Works out where the hands of an analog clock stand and how far they reach, and draws them. A
 * time becomes a dial value in sixtieths of a turn, which DrawHand turns into the tip of the hand
 * through DialPoint.
 */
#include "clock/face_parts.h"

#include "clock/dial.h"
#include "clock/rounding.h"

namespace chronavia {

namespace {

// Hand lengths against the second hand's, each applied as one extended constant.
constexpr long double kTwoThirds = 2.0L / 3.0L;
constexpr long double kNineTenths = 0.9L;

long double Seconds(const LocalTime& time) {
  return time.Second + static_cast<long double>(time.Millisecond) / 1000.0L;
}

}  // namespace

void ClearToBlack(TCanvas& canvas, std::int32_t width, std::int32_t height) {
  canvas.SetPenColor(clBlack);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clBlack);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  // The canvas adds its origin to what it draws, so taking it off here puts the rectangle at the
  // surface's own corner.
  const Point origin = canvas.Origin();
  canvas.Rectangle(-origin.X, -origin.Y, width - origin.X, height - origin.Y);
}

long double HourHandValue(const LocalTime& time, bool discreteHours) {
  const std::int32_t hour = time.Hour % 12;
  if (discreteHours) return static_cast<long double>(hour * 5);
  // At 15:30:00 the hour is 3, the minutes add 0.5, and 3.5 * 5 gives 17.5; the discrete form
  // gives 15.
  return (((Seconds(time) / 60.0L + time.Minute) / 60.0L) + hour) * 5.0L;
}

long double MinuteHandValue(const LocalTime& time, bool discreteMinutes) {
  if (discreteMinutes) return time.Minute;
  return Seconds(time) / 60.0L + time.Minute;
}

long double SecondHandValue(const LocalTime& time, bool discreteSeconds) {
  return discreteSeconds ? static_cast<long double>(time.Second) : Seconds(time);
}

HandDiameters HandsReaching(std::int32_t reach) {
  const long double extended = static_cast<long double>(reach);
  // A reach of 300 gives 200, 270 and 300.
  return {RoundToEven(extended * kTwoThirds), RoundToEven(extended * kNineTenths), reach};
}

void DrawHand(TCanvas& canvas, Point centre, std::int32_t diameter, long double value, TColor color,
              std::int32_t width) {
  // The pen style is not set here; the caller needs it solid, as ClearToBlack leaves it.
  const Point tip = DialPoint(diameter, centre.X, centre.Y, value);
  canvas.SetPenColor(color);
  canvas.SetPenWidth(width);
  canvas.MoveTo(centre.X, centre.Y);
  canvas.LineTo(tip.X, tip.Y);
}

}  // namespace chronavia
