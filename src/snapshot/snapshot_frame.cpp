#include "snapshot/snapshot_frame.h"

#include "clock/clock_texts.h"
#include "draw/image.h"
#include "preview/preview_face.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"
#include "saver/saver_form.h"

namespace chronavia {

void DrawSnapshot(TImage& image, const SnapshotOptions& options, const ClockTexts& texts,
                  const LocalTime& time) {
  image.Discard();
  if (options.Face == SnapshotFace::kPreview) {
    DrawClock(image.Canvas(options.Width, options.Height), options.Width, options.Height, time);
    return;
  }
  Toption settings;
  SaverState state;
  // The resolution is the screen's scale: 192 pixels per inch draw the face of 96, twice as
  // large.
  SnapshotScreen screen(image, options.Width, options.Height, options.Dpi / 96.0);
  FaceChoices choices = options.Choices;
  choices.Digital = options.Face == SnapshotFace::kDigital;
  TForm1 form(settings, state, texts, screen, choices);
  // The default settings with the choices, and the layout of the screen (moved by the burn-in
  // guard at that moment, when chosen).
  form.FormActivate();
  // Activation draws the saver's first frame at once; the asked face goes on a bitmap of its
  // own, so that nothing of that frame (its canvas state included) carries into it.
  screen.Image1().Discard();
  TCanvas& canvas = screen.Image1().Canvas(options.Width, options.Height);
  DrawFace(canvas, settings, state, texts, time);
}

}  // namespace chronavia
