#include "saver/saver_form.h"

#include <cstdlib>

#include "platform/image.h"
#include "platform/saver_window.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"
#include "saver/margin.h"

namespace chronavia {

namespace {

// Farther than this from the remembered position, on either axis, ends the run.
constexpr std::int64_t kMouseTolerance = 10;

}  // namespace

TForm1::TForm1(Toption& options, SaverState& state, const ClockTexts& texts, SaverWindow& window)
    : options_(options), state_(state), texts_(texts), window_(window) {}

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
  window_.SetCursorNone();
  state_.BigDot = options_.BigDotSize;
  state_.SmallDot = options_.SmallDotSize;
  state_.CentreDot = options_.CentreSize;
  state_.Margin = ComputeMargin(options_.AnalogSizePercent, window_.WorkAreaHeight());
  activated_ = true;
  initialisieren();
}

void TForm1::FormCreate() {}

void TForm1::Timer1Timer() { DrawDueFrame(); }

void TForm1::DrawDueFrame() {
  // Before the first activation the settings record is still all zero: such a frame would
  // be black on black and would count as the frame of its second.
  if (!activated_) return;
  const LocalTime now = texts_.LocalClock().Now();
  const bool sameSecond = now.Second == state_.LastSecond && now.Minute == state_.LastMinute;
  switch (options_.Display.ClockKind) {
    case kAnalogFace:
      if (layoutDrawn_ && options_.Display.DiscreteSeconds && sameSecond) return;
      DrawAnalogFrame(window_.Image1().Canvas(window_.ImageWidth(), window_.ImageHeight()),
                      options_, state_, texts_, now);
      break;
    case kDigitalFace:
      // Its own change test, whatever DiscreteSeconds says.
      if (layoutDrawn_ && sameSecond) return;
      DrawDigitalFrame(window_.Image1().Canvas(window_.ImageWidth(), window_.ImageHeight()),
                       options_, state_, texts_, now);
      break;
    default:  // any other kind draws nothing
      return;
  }
  layoutDrawn_ = true;
  Repaint();
}

void TForm1::Repaint() {
  // The frame is drawn whole; only what differs from the one before goes to the screen.
  if (const CanvasSurface* bitmap = window_.Image1().Bitmap()) {
    window_.RepaintImage1(changes_.Update(*bitmap));
  }
}

void TForm1::initialisieren() {
  state_.ImageWidth = window_.ImageWidth();
  state_.ImageHeight = window_.ImageHeight();
  state_.CentreX = state_.ImageWidth / 2;
  state_.CentreY = state_.ImageHeight / 2;
  state_.MouseX = 0;
  state_.MouseY = 0;
  // A new layout, or a new bitmap: drawn at once, not when the second next changes, and
  // put on the screen whole.
  changes_ = {};
  layoutDrawn_ = false;
  DrawDueFrame();
}

void TForm1::FormClose() { window_.ShowCursor(); }

}  // namespace chronavia
