#include "saver/analog_face.h"

#include <algorithm>
#include <string>

#include "clock/dial.h"
#include "clock/face_parts.h"
#include "saver/face_scale.h"

namespace chronavia {

namespace {

// The numbers stand this much outside the ring of dots (as a diameter).
constexpr std::int32_t kNumberRingExtra = 50;
// The hands stop this much short of the ring of dots (as a diameter).
constexpr std::int32_t kHandShortfall = 20;

constexpr std::int32_t kHourHandWidth = 7;
constexpr std::int32_t kMinuteHandWidth = 5;
constexpr std::int32_t kSecondHandWidth = 3;
// A disc one pixel across draws nothing: the smallest dot a smaller face keeps.
constexpr std::int32_t kSmallestDot = 2;

// A disc of diameter size whose bounding square starts at (x - size div 2, y - size div 2).
void Dot(TCanvas& canvas, Point centre, std::int32_t size) {
  const std::int32_t left = centre.X - size / 2;
  const std::int32_t top = centre.Y - size / 2;
  canvas.Ellipse(left, top, left + size, top + size);
}

// Centred horizontally on CentreX, vertically on lineY.
void CentredText(TCanvas& canvas, const SaverState& state, std::int32_t lineY,
                 const std::string& text) {
  canvas.TextOut(state.CentreX - canvas.TextWidth(text) / 2, lineY - canvas.TextHeight(text) / 2,
                 text);
}

}  // namespace

void DrawAnalogFrame(TCanvas& canvas, const Toption& options, SaverState& state,
                     const ClockTexts& texts, const LocalTime& now) {
  const Tdarst& display = options.Display;
  state.LastSecond = now.Second;
  state.LastMinute = now.Minute;
  // The full-size dial fills the shorter side but for the margins (and the guard's walk);
  // a smaller face is the full-size one shrunk about the centre, texts included. At a scale
  // above 1 every fixed length of the face at scale 1 is magnified with it; the fonts are,
  // by the bitmap's resolution.
  const double scale = state.Scale;
  const auto fixed = [scale](std::int32_t length) { return AtScale(length, scale); };
  const std::int32_t fullDiameter =
      std::min(state.ImageWidth, state.ImageHeight) - 2 * fixed(state.Margin + state.ShiftReach);
  const auto length = [&state](std::int32_t full) { return ScaledLength(full, state.SizePercent); };
  const auto pen = [&state, &fixed](std::int32_t full) {
    return fixed(ScaledSize(full, state.SizePercent));
  };
  const auto dot = [&state, &fixed](std::int32_t full) {
    return fixed(ScaledSize(full, state.SizePercent, kSmallestDot));
  };
  state.Diameter = length(fullDiameter);

  ClearToBlack(canvas, state.ImageWidth, state.ImageHeight);
  canvas.SetFontName("Times New Roman");

  const std::int32_t bigDot = dot(state.BigDot);
  const std::int32_t smallDot = dot(state.SmallDot);
  for (std::int32_t i = 1; i <= 60; ++i) {
    const bool fiveMinutes = i % 5 == 0;
    const TColor color = fiveMinutes ? options.BigDotColor : options.SmallDotColor;
    canvas.SetBrushColor(color);
    canvas.SetPenColor(color);
    Dot(canvas, state.Dots.At(state.Diameter, state.CentreX, state.CentreY, i),
        fiveMinutes ? bigDot : smallDot);
  }

  if (display.ShowNumbers) {
    const std::int32_t ring = length(fullDiameter + fixed(kNumberRingExtra));
    for (std::int32_t n = 1; n <= 12; ++n) {
      const Point at = state.Numbers.At(ring, state.CentreX, state.CentreY, 5 * n);
      canvas.SetFontBold(true);
      canvas.SetFontSize(ScaledSize(options.NumberSize, state.SizePercent));
      canvas.SetFontColor(options.NumberColor);
      canvas.SetBrushStyle(TBrushStyle::bsClear);
      const std::string number = std::to_string(n);
      canvas.TextOut(at.X - canvas.TextWidth(number) / 2, at.Y - canvas.TextHeight(number) / 2,
                     number);
    }
  }

  if (display.ShowDate) {
    // The style stays as the numbers left it. Without them the brush would still be the last
    // dot's, solid grey, and the texts grey boxes: they stand on no background either way.
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    const std::string weekday = texts.WeekdayText();
    canvas.SetFontSize(ScaledSize(options.DateSize, state.SizePercent));
    canvas.SetFontColor(options.DateColor);
    // On the quarter and three-quarter lines at full size, as far from the centre as the
    // face's size takes them.
    CentredText(canvas, state, state.CentreY - length(state.CentreY - state.CentreY / 2), weekday);
    CentredText(canvas, state, state.CentreY + length((3 * state.CentreY) / 2 - state.CentreY),
                texts.DateWeekText());
  }

  const Point centre{state.CentreX, state.CentreY};
  const HandDiameters hands = HandsReaching(length(fullDiameter - fixed(kHandShortfall)));
  DrawHand(canvas, centre, hands.Hour, HourHandValue(now, display.DiscreteHours),
           options.HourHandColor, pen(kHourHandWidth));
  DrawHand(canvas, centre, hands.Minute, MinuteHandValue(now, display.DiscreteMinutes),
           options.MinuteHandColor, pen(kMinuteHandWidth));
  if (display.ShowSecondHand) {
    DrawHand(canvas, centre, hands.Second, SecondHandValue(now, display.DiscreteSeconds),
             options.SecondHandColor, pen(kSecondHandWidth));
  }

  canvas.SetPenWidth(1);
  canvas.SetBrushColor(options.BigDotColor);
  canvas.SetPenColor(options.BigDotColor);
  Dot(canvas, centre, dot(state.CentreDot));
}

}  // namespace chronavia
