#include "saver/analog_face.h"

#include <algorithm>
#include <string>

#include "clock/dial.h"
#include "clock/rounding.h"

namespace chronavia {

namespace {

// Hand lengths against the dial, each applied as one extended constant.
constexpr long double kTwoThirds = 2.0L / 3.0L;
constexpr long double kNineTenths = 0.9L;
// The numbers stand this much outside the ring of dots (as a diameter).
constexpr std::int32_t kNumberRingExtra = 50;
// The hands stop this much short of the ring of dots (as a diameter).
constexpr std::int32_t kHandShortfall = 20;

constexpr std::int32_t kHourHandWidth = 7;
constexpr std::int32_t kMinuteHandWidth = 5;
constexpr std::int32_t kSecondHandWidth = 3;

long double Seconds(const LocalTime& time) {
  return time.Second + static_cast<long double>(time.Millisecond) / 1000.0L;
}

// A disc of diameter size whose bounding square starts at (x - size div 2, y - size div 2).
void Dot(TCanvas& canvas, Point centre, std::int32_t size) {
  const std::int32_t left = centre.X - size / 2;
  const std::int32_t top = centre.Y - size / 2;
  canvas.Ellipse(left, top, left + size, top + size);
}

void Hand(TCanvas& canvas, const SaverState& state, std::int32_t diameter, long double value,
          TColor color, std::int32_t width) {
  const Point tip = DialPoint(diameter, state.CentreX, state.CentreY, value);
  canvas.SetPenColor(color);
  canvas.SetPenWidth(width);
  canvas.MoveTo(state.CentreX, state.CentreY);
  canvas.LineTo(tip.X, tip.Y);
}

// Centred horizontally on CentreX, vertically on lineY.
void CentredText(TCanvas& canvas, const SaverState& state, std::int32_t lineY,
                 const std::string& text) {
  canvas.TextOut(state.CentreX - canvas.TextWidth(text) / 2, lineY - canvas.TextHeight(text) / 2,
                 text);
}

}  // namespace

long double HourHandValue(const LocalTime& time, bool discreteHours) {
  const std::int32_t hour = time.Hour % 12;
  if (discreteHours) return static_cast<long double>(hour * 5);
  return (((Seconds(time) / 60.0L + time.Minute) / 60.0L) + hour) * 5.0L;
}

long double MinuteHandValue(const LocalTime& time, bool discreteMinutes) {
  if (discreteMinutes) return time.Minute;
  return Seconds(time) / 60.0L + time.Minute;
}

long double SecondHandValue(const LocalTime& time, bool discreteSeconds) {
  return discreteSeconds ? static_cast<long double>(time.Second) : Seconds(time);
}

void DrawAnalogFrame(TCanvas& canvas, const Toption& options, SaverState& state,
                     const ClockTexts& texts, const LocalTime& now) {
  const Tdarst& display = options.Display;
  state.LastSecond = now.Second;
  state.LastMinute = now.Minute;
  state.Diameter = std::min(state.ImageWidth, state.ImageHeight) - 2 * state.Margin;

  canvas.SetPenColor(clBlack);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetBrushColor(clBlack);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.SetFontName("Times New Roman");
  canvas.Rectangle(0, 0, state.ImageWidth, state.ImageHeight);

  for (std::int32_t i = 1; i <= 60; ++i) {
    const bool fiveMinutes = i % 5 == 0;
    const TColor color = fiveMinutes ? options.BigDotColor : options.SmallDotColor;
    canvas.SetBrushColor(color);
    canvas.SetPenColor(color);
    Dot(canvas, DialPoint(state.Diameter, state.CentreX, state.CentreY, i),
        fiveMinutes ? state.BigDot : state.SmallDot);
  }

  if (display.ShowNumbers) {
    for (std::int32_t n = 1; n <= 12; ++n) {
      const Point at =
          DialPoint(state.Diameter + kNumberRingExtra, state.CentreX, state.CentreY, 5 * n);
      canvas.SetFontBold(true);
      canvas.SetFontSize(options.NumberSize);
      canvas.SetFontColor(options.NumberColor);
      canvas.SetBrushStyle(TBrushStyle::bsClear);
      const std::string number = std::to_string(n);
      canvas.TextOut(at.X - canvas.TextWidth(number) / 2, at.Y - canvas.TextHeight(number) / 2,
                     number);
    }
  }

  if (display.ShowDate) {
    // Style and brush stay as the numbers (or the last dot) left them.
    const std::string weekday = texts.WeekdayText();
    canvas.SetFontSize(options.DateSize);
    canvas.SetFontColor(options.DateColor);
    CentredText(canvas, state, state.CentreY / 2, weekday);
    CentredText(canvas, state, (3 * state.CentreY) / 2, texts.DateWeekText());
  }

  const long double handDiameter = static_cast<long double>(state.Diameter - kHandShortfall);
  Hand(canvas, state, RoundToEven(handDiameter * kTwoThirds),
       HourHandValue(now, display.DiscreteHours), options.HourHandColor, kHourHandWidth);
  Hand(canvas, state, RoundToEven(handDiameter * kNineTenths),
       MinuteHandValue(now, display.DiscreteMinutes), options.MinuteHandColor, kMinuteHandWidth);
  if (display.ShowSecondHand) {
    Hand(canvas, state, state.Diameter - kHandShortfall,
         SecondHandValue(now, display.DiscreteSeconds), options.SecondHandColor, kSecondHandWidth);
  }

  canvas.SetPenWidth(1);
  canvas.SetBrushColor(options.BigDotColor);
  canvas.SetPenColor(options.BigDotColor);
  Dot(canvas, {state.CentreX, state.CentreY}, state.CentreDot);
}

}  // namespace chronavia
