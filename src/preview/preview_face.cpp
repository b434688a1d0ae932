#include "preview/preview_face.h"

#include <algorithm>

#include "clock/dial.h"
#include "clock/face_parts.h"

namespace chronavia {

namespace {

constexpr std::int32_t kBorder = 10;  // on each side of the shorter dimension
constexpr std::int32_t kHandShortfall = 3;

}  // namespace

void DrawClock(TCanvas& canvas, std::int32_t width, std::int32_t height, const LocalTime& now) {
  const std::int32_t d = std::min(width, height) - 2 * kBorder;
  const Point centre{width / 2, height / 2};

  // Only the hands set the pen width: the clear and the dots keep the one the last drawing left.
  ClearToBlack(canvas, width, height);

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

  // Hour and minute hands move on through the minute; the second hand steps.
  const HandDiameters hands = HandsReaching(d - kHandShortfall);
  DrawHand(canvas, centre, hands.Hour, HourHandValue(now, false), clBlue, 4);
  DrawHand(canvas, centre, hands.Minute, MinuteHandValue(now, false), clGreen, 3);
  DrawHand(canvas, centre, hands.Second, SecondHandValue(now, true), clRed, 2);

  canvas.SetPenColor(clGray);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clGray);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.Ellipse(centre.X - 2, centre.Y - 2, centre.X + 3, centre.Y + 3);
}

}  // namespace chronavia
