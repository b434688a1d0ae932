#include "saver/saver_form.h"

#include <algorithm>
#include <cstdlib>

#include "draw/image.h"
#include "platform/saver_window.h"
#include "saver/analog_face.h"
#include "saver/burn_in_shift.h"
#include "saver/digital_face.h"
#include "saver/face_scale.h"
#include "saver/margin.h"

namespace chronavia {

namespace {

// Farther than this from the remembered position, on either axis, ends the run.
constexpr std::int64_t kMouseTolerance = 10;

constexpr std::int32_t kMillisecondsPerSecond = 1000;
// How long after the second changes the tick wakes: timers may fire a little early.
constexpr std::int32_t kAfterSecond = 2;

}  // namespace

TForm1::TForm1(Toption& options, SaverState& state, const ClockTexts& texts, SaverWindow& window,
               FaceChoices choices)
    : options_(options), state_(state), texts_(texts), window_(window), choices_(choices) {}

void TForm1::FormMouseMove(std::int32_t x, std::int32_t y) {
  if (state_.MouseX == 0 || state_.MouseY == 0) {
    state_.MouseX = x;
    state_.MouseY = y;
    return;
  }
  // The remembered position stays put, so small moves add up.
  if (std::llabs(std::int64_t{state_.MouseX} - x) > kMouseTolerance ||
      std::llabs(std::int64_t{state_.MouseY} - y) > kMouseTolerance) {
    window_.Terminate();
  }
}

void TForm1::FormKeyDown() { window_.Terminate(); }

void TForm1::FormActivate() {
  SetDefaultOptions(options_);
  ApplyFaceChoices(choices_, options_);
  window_.SetCursorNone();
  state_.BigDot = options_.BigDotSize;
  state_.SmallDot = options_.SmallDotSize;
  state_.CentreDot = options_.CentreSize;
  state_.Margin = ComputeMargin(options_.AnalogSizePercent, window_.WorkAreaHeight());
  // The chosen size scales the whole face in the image it draws into, whatever the screen.
  state_.SizePercent = choices_.SizePercent.value_or(kLargestSizePercent);
  activated_ = true;
  initialisieren();
}

void TForm1::FormCreate() {}

void TForm1::Timer1Timer() {
  const LocalTime now = texts_.LocalClock().Now();
  // Armed again first, so that a frame that fails leaves the clock going.
  window_.StartTimer1(NextTick(now));
  DrawDueFrame(now);
}

void TForm1::ClockChanged() {
  frameDue_ = true;
  Timer1Timer();
}

bool TForm1::ChangesWithTheSecondOnly() const {
  const Tdarst& display = options_.Display;
  // Only a sweeping second hand moves visibly between seconds; the digital face has none,
  // whatever DiscreteSeconds says.
  return display.ClockKind == kDigitalFace ||
         (display.ClockKind == kAnalogFace && (display.DiscreteSeconds || !display.ShowSecondHand));
}

std::int32_t TForm1::NextTick(const LocalTime& now) const {
  // A face that changes only with the second (the default) next changes when the wall
  // clock's second does: wake just after it, instead of ten times a second.
  if (!activated_ || !ChangesWithTheSecondOnly()) return kTimer1Interval;
  return kMillisecondsPerSecond - std::min<std::int32_t>(now.Millisecond, 999) + kAfterSecond;
}

void TForm1::DrawDueFrame(const LocalTime& now) {
  // Before the first activation the settings record is still all zero: such a frame would
  // be black on black and would count as the frame of its second.
  if (!activated_) return;
  const bool sameSecond = now.Second == state_.LastSecond && now.Minute == state_.LastMinute;
  const std::int32_t kind = options_.Display.ClockKind;
  if (kind != kAnalogFace && kind != kDigitalFace) return;  // any other kind draws nothing
  if (!frameDue_ && ChangesWithTheSecondOnly() && sameSecond) return;

  if (choices_.Shift) PlaceFace(now);
  TImage& image = window_.Image1();
  TCanvas& canvas = image.Canvas(window_.ImageWidth(), window_.ImageHeight());
  // A new bitmap holds nothing of the frames before, wherever in memory it lies.
  if (image.BitmapsMade() != bitmapsSeen_) {
    bitmapsSeen_ = image.BitmapsMade();
    recorder_.Forget();
  }
  CanvasSurface& bitmap = canvas.Surface();
  // The face draws into the recorder, which puts on the bitmap only what differs from the
  // frame before.
  recorder_.Begin(bitmap);
  canvas.SetSurface(recorder_);
  struct Restore {
    TCanvas& canvas;
    CanvasSurface& bitmap;
    ~Restore() { canvas.SetSurface(bitmap); }
  } restore{canvas, bitmap};
  DrawFace(canvas, options_, state_, texts_, now);
  frameDue_ = false;
  window_.RepaintImage1(recorder_.Finish());
}

void TForm1::PlaceFace(const LocalTime& now) {
  // The walk of the face at scale 1, magnified with it.
  const Point walked = BurnInShift(now, state_.ShiftReach);
  const Point shift{AtScale(walked.X, state_.Scale), AtScale(walked.Y, state_.Scale)};
  if (shift == Point{state_.ShiftX, state_.ShiftY}) return;
  state_.ShiftX = shift.X;
  state_.ShiftY = shift.Y;
  recorder_.Forget();
}

void DrawFace(TCanvas& canvas, const Toption& options, SaverState& state, const ClockTexts& texts,
              const LocalTime& now) {
  // Laid out where it stands without the guard, and drawn moved as one piece.
  canvas.SetOrigin({state.ShiftX, state.ShiftY});
  if (options.Display.ClockKind == kAnalogFace) {
    DrawAnalogFrame(canvas, options, state, texts, now);
  } else {
    DrawDigitalFrame(canvas, options, state, texts, now);
  }
  canvas.SetOrigin({});
}

void TForm1::initialisieren() {
  state_.ImageWidth = window_.ImageWidth();
  state_.ImageHeight = window_.ImageHeight();
  state_.CentreX = state_.ImageWidth / 2;
  state_.CentreY = state_.ImageHeight / 2;
  state_.Scale = window_.PixelRatio();
  // The walk and the room the face leaves for it, from the one height they must fit in.
  state_.ShiftReach = choices_.Shift ? BurnInReach(ToLogical(state_.ImageHeight, state_.Scale)) : 0;
  ForgetPointer();
  // A new layout, or a new bitmap: drawn at once, not when the second next changes, and
  // put on the screen whole.
  recorder_.Forget();
  frameDue_ = true;
  if (activated_) DrawDueFrame(texts_.LocalClock().Now());
}

void TForm1::ForgetPointer() {
  state_.MouseX = 0;
  state_.MouseY = 0;
}

void TForm1::FormClose() { window_.ShowCursor(); }

}  // namespace chronavia
