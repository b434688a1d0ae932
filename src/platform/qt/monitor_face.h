#pragma once

#include <QImage>
#include <QPaintDeviceWindow>

#include <cstdint>
#include <vector>

#include "app/error_text.h"
#include "clock/options.h"
#include "draw/image.h"
#include "platform/qt/face_timer.h"
#include "platform/qt/image_bitmap.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"
#include "saver/saver_state.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The clock on a monitor besides the primary one (--every-monitor): a saver form of its own,
// laid out for the window it draws on. Input stays with the clock of the primary monitor.
class MonitorFace final : private SaverWindow {
 public:
  MonitorFace(Application& app, QPaintDeviceWindow& window, const ClockTexts& texts,
              const FaceChoices& choices);

  // The settings, the layout and the first frame, once the window has its size.
  void Activate();
  // Laid out again for the window's new size or pixel ratio.
  void Relayout();
  // The face's pixels (device pixels, top-left), or null before the first frame.
  const QImage* Image() const;

 private:
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  double PixelRatio() const override { return window_.devicePixelRatio(); }
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void StartTimer1(std::int32_t milliseconds) override { timer1_.Start(milliseconds); }
  void SetCursorNone() override {}  // the window hides it
  void ShowCursor() override {}
  void Terminate() override;

  Application& app_;
  HandlerRunner<Application> call_{app_};
  QPaintDeviceWindow& window_;
  Toption options_;
  SaverState state_;
  ImageBitmapFactory bitmaps_;
  ImageOf<ImageBitmapFactory> image1_{bitmaps_};
  TForm1 form_;
  FaceTimer timer1_;
};

}  // namespace chronavia::qt
