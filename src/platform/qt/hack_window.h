#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/qt/face_timer.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "platform/qt/x11_target.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// Whether the X display that Qt opened has a window of that id; false where Qt opened none.
bool HostWindowExists(std::uint32_t window);

// Full screen inside a window that XScreenSaver made: the face is drawn into that window, laid
// out for its size as it changes. No input is selected on it (the daemon grabs keyboard and
// mouse and ends the hack itself), only its size, its end and what needs drawing again.
class HackWindowQt final : public QObject,
                           public QAbstractNativeEventFilter,
                           public Form,
                           private SaverWindow {
 public:
  HackWindowQt(Application& app, Toption& options, SaverState& state, const ClockTexts& texts,
               const FaceChoices& choices, std::uint32_t host);
  ~HackWindowQt() override;

  void ShowMainForm() override;

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  std::int32_t WorkAreaHeight() const override;
  double PixelRatio() const override { return ratio_; }
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void Put(const std::vector<TRect>& parts);
  void StartTimer1(std::int32_t milliseconds) override;
  void SetCursorNone() override {}  // the daemon's window, the daemon's pointer
  void ShowCursor() override {}
  void Terminate() override;
  // The pixel ratio and font resolution of the monitor that the window's middle lies on.
  void FollowScreen();

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  std::uint32_t host_;
  std::unique_ptr<X11Target> target_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool hostFound_ = false;
  double ratio_ = 1;
  ImageBitmapFactory bitmaps_{ImageBitmapFactory::SharedWithServer{}};
  ImageOf<ImageBitmapFactory> image1_{bitmaps_};
  FaceTimer timer1_{[this] { call_([this] { form_.Timer1Timer(); }); },
                    [this] { call_([this] { form_.ClockChanged(); }); }};
  TForm1 form_;
};

}  // namespace chronavia::qt
