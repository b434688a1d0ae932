#include "saver/digital_face.h"

#include <string>

#include "clock/face_parts.h"

namespace chronavia {

namespace {

constexpr std::int32_t kFirstSize = 20;
constexpr std::int32_t kGrowStep = 10;
constexpr std::int32_t kLargestSize = 1000;
// Where no size makes the text narrow enough, the time is drawn at the smallest one.
constexpr std::int32_t kSmallestSize = 1;

}  // namespace

void UseDigitalFace(Toption& options) {
  options.Display.ClockKind = kDigitalFace;
  options.Display.ClockFontName = "Liberation Sans";
  options.Display.DateFontName = "Liberation Sans";
  options.Display.DigitalWidthPercent = 80;
}

std::int32_t DigitalWidthLimit(std::int32_t imageWidth, std::int32_t widthPercent) {
  return (imageWidth / 100) * widthPercent;
}

std::int32_t FitTimeFont(TCanvas& canvas, const std::string& time, std::int32_t limit) {
  std::int32_t size = kFirstSize;
  canvas.SetFontSize(size);
  while (size < kLargestSize) {
    if (canvas.TextWidth(time) >= limit) break;
    size += kGrowStep;
    canvas.SetFontSize(size);
  }
  while (size > kSmallestSize && canvas.TextWidth(time) >= limit) {
    --size;
    canvas.SetFontSize(size);
  }
  return size;
}

void DrawDigitalFrame(TCanvas& canvas, const Toption& options, SaverState& state,
                      const ClockTexts& texts, const LocalTime& now) {
  const Tdarst& display = options.Display;
  state.LastSecond = now.Second;
  state.LastMinute = now.Minute;

  ClearToBlack(canvas, state.ImageWidth, state.ImageHeight);

  // The texts stand on the solid black brush: drawn opaque, in whatever style the font has.
  if (display.ShowDate) {
    const std::string weekday = texts.WeekdayText();
    canvas.SetFontName(display.DateFontName);
    canvas.SetFontSize(options.DateSize);
    canvas.SetFontColor(options.DateColor);
    // The weekday ends on the quarter line; the date begins on the three-quarter line.
    canvas.TextOut(state.CentreX - canvas.TextWidth(weekday) / 2,
                   state.CentreY / 2 - canvas.TextHeight(weekday), weekday);
    const std::string date = texts.DateWeekText();
    canvas.TextOut(state.CentreX - canvas.TextWidth(date) / 2, (3 * state.CentreY) / 2, date);
  }

  const std::string time = texts.TimeText();
  canvas.SetFontName(display.ClockFontName);
  canvas.SetFontColor(options.ClockColor);
  FitTimeFont(canvas, time, DigitalWidthLimit(state.ImageWidth, display.DigitalWidthPercent));
  canvas.TextOut(state.CentreX - canvas.TextWidth(time) / 2,
                 state.CentreY - canvas.TextHeight(time) / 2, time);
}

}  // namespace chronavia
