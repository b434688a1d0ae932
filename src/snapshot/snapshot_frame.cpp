#include "snapshot/snapshot_frame.h"

#include "clock/clock_texts.h"
#include "draw/image.h"
#include "preview/preview_face.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"
#include "saver/saver_form.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> DrawSnapshot(BitmapFactory& bitmaps, const SnapshotOptions& options,
                                            const ClockTexts& texts, const LocalTime& time) {
  if (options.Face == SnapshotFace::kPreview) {
    auto bitmap = bitmaps.CreateBitmap(options.Width, options.Height);
    TCanvas canvas(*bitmap);
    DrawClock(canvas, options.Width, options.Height, time);
    return bitmap;
  }
  Toption settings;
  SaverState state;
  SnapshotScreen screen(bitmaps, options.Width, options.Height);
  TForm1 form(settings, state, texts, screen);
  form.FormActivate();  // the default settings and the layout of the screen
  // Activation draws the saver's first frame at once; the asked face goes on a bitmap of its
  // own, so that nothing of that frame (its canvas state included) carries into it.
  screen.Image1().Discard();
  TCanvas& canvas = screen.Image1().Canvas(options.Width, options.Height);
  if (options.Face == SnapshotFace::kDigital) {
    UseDigitalFace(settings);
    DrawDigitalFrame(canvas, settings, state, texts, time);
  } else {
    DrawAnalogFrame(canvas, settings, state, texts, time);
  }
  return screen.Image1().Release();
}

}  // namespace chronavia
