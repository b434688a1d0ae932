#include "preview/preview_face.h"

#include <algorithm>

#include "clock/dial.h"
#include "clock/rounding.h"

namespace chronavia {

namespace {

constexpr std::int32_t kBorder = 10;  // on each side of the shorter dimension
constexpr std::int32_t kHandShortfall = 3;
constexpr long double kTwoThirds = 2.0L / 3.0L;
constexpr long double kNineTenths = 0.9L;

void Hand(TCanvas& canvas, Point centre, std::int32_t diameter, long double value, TColor color,
          std::int32_t width) {
  const Point tip = DialPoint(diameter, centre.X, centre.Y, value);
  canvas.SetPenColor(color);
  canvas.SetPenWidth(width);
  canvas.MoveTo(centre.X, centre.Y);
  canvas.LineTo(tip.X, tip.Y);
}

}  // namespace

void DrawClock(TCanvas& canvas, std::int32_t width, std::int32_t height, const LocalTime& now) {
  const std::int32_t d = std::min(width, height) - 2 * kBorder;
  const Point centre{width / 2, height / 2};

  // Only the hands set the pen width: the clear and the dots keep the one the last drawing left.
  canvas.SetPenColor(clBlack);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clBlack);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.Rectangle(0, 0, width, height);

  canvas.SetPenColor(clGray);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clGray);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  for (std::int32_t i = 5; i <= 60; i += 5) {
    const Point dot = DialPoint(d, centre.X, centre.Y, i);
    canvas.SetBrushColor(clGray);
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.Ellipse(dot.X - 2, dot.Y - 2, dot.X + 2, dot.Y + 2);
  }

  const long double seconds = now.Second + static_cast<long double>(now.Millisecond) / 1000.0L;
  const long double minuteValue = seconds / 60.0L + now.Minute;
  const long double hourValue = (minuteValue / 60.0L + now.Hour % 12) * 5.0L;
  const long double hands = static_cast<long double>(d - kHandShortfall);
  Hand(canvas, centre, RoundToEven(hands * kTwoThirds), hourValue, clBlue, 4);
  Hand(canvas, centre, RoundToEven(hands * kNineTenths), minuteValue, clGreen, 3);
  Hand(canvas, centre, d - kHandShortfall, now.Second, clRed, 2);

  canvas.SetPenColor(clGray);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clGray);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.Ellipse(centre.X - 2, centre.Y - 2, centre.X + 3, centre.Y + 3);
}

}  // namespace chronavia
