#pragma once

#include <cstdint>

#include "clock/clock_texts.h"
#include "clock/options.h"
#include "draw/canvas.h"
#include "draw/point.h"
#include "platform/clock.h"
#include "saver/face_choices.h"
#include "saver/frame_recorder.h"
#include "saver/saver_state.h"

namespace chronavia {

class SaverWindow;

// The full-screen form's behaviour. The native window turns its events into these calls.
class TForm1 {
 public:
  // choices: the user's, applied whenever the defaults are.
  TForm1(Toption& options, SaverState& state, const ClockTexts& texts, SaverWindow& window,
         FaceChoices choices = {});

  void FormMouseMove(std::int32_t x, std::int32_t y);
  void FormKeyDown();
  void FormActivate();
  void FormCreate();
  void Timer1Timer();
  // The wall clock was set, the machine woke, or the local zone changed: the time now is
  // drawn at once, also when its minute and second are the last frame's (a step by whole
  // hours).
  void ClockChanged();
  void initialisieren();
  // The pointer's next position is its first: movements count from there.
  void ForgetPointer();
  void FormClose();

  // The tick of a face that may change at any moment (a sweeping second hand), and before
  // the first activation; a face that changes with the second wakes just after it.
  static constexpr int kTimer1Interval = 100;  // ms

 private:
  // Draws a frame when one is due: always after a new layout, else as the face's change rule
  // says. Nothing is drawn before the first activation has assigned the settings.
  void DrawDueFrame(const LocalTime& now);
  // Whether the face can change only when the wall clock's second does.
  bool ChangesWithTheSecondOnly() const;
  // Milliseconds from a tick at now to the next one.
  std::int32_t NextTick(const LocalTime& now) const;
  // Centres the face where the burn-in guard puts it at now; a move starts a whole frame.
  void PlaceFace(const LocalTime& now);

  Toption& options_;
  SaverState& state_;
  const ClockTexts& texts_;
  SaverWindow& window_;
  FaceChoices choices_;
  FrameRecorder recorder_;
  bool activated_ = false;
  // Drawn at the next chance whatever the second: after a new layout or a clock change.
  bool frameDue_ = true;
  // Of the image's bitmaps, the last one a frame was drawn on.
  std::uint64_t bitmapsSeen_ = 0;
};

// One frame of the face that the settings choose (analog or digital), moved by the burn-in
// guard's shift in the state.
void DrawFace(TCanvas& canvas, const Toption& options, SaverState& state, const ClockTexts& texts,
              const LocalTime& now);

}  // namespace chronavia
