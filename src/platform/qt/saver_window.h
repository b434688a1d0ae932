#pragma once

#include <QBackingStore>
#include <QPointF>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/error_text.h"
#include "draw/image.h"
#include "platform/qt/cover_window.h"
#include "platform/qt/face_timer.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "platform/qt/wayland_target.h"
#include "platform/qt/x11_target.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The full-screen window: frameless, black, above all others, on the primary screen. Only the
// bitmap's changed parts go to the display server. On X11 the window is a plain X window
// without Qt's backing store: the bitmap lives in memory shared with the X server, which puts
// the parts from there. On Wayland it lives in a buffer shared with the compositor, which is
// told the changed parts. Elsewhere, or where no memory can be shared, they go through Qt's
// backing store.
class SaverWindowQt final : public QWindow, public Form, private SaverWindow {
 public:
  SaverWindowQt(Application& app, Toption& options, SaverState& state, const ClockTexts& texts,
                const FaceChoices& choices);

  ~SaverWindowQt() override;

  void ShowMainForm() override;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  double PixelRatio() const override { return devicePixelRatio(); }
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void StartTimer1(std::int32_t milliseconds) override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  void Put(const std::vector<TRect>& parts);
  // The form's activation: its settings, its layout and the first frame.
  void Activate();
  // The clock on the primary monitor, a cover on every other (black, or with a clock of its
  // own when every monitor shows one); again whenever monitors come, go or change.
  void PlaceOnScreens();
  // A pointer position on the desktop (logical pixels) seen in one of the saver's windows.
  void PointerAt(const QWindow* window, QPointF desktopPosition);
  // A pointer position on the desktop (logical pixels) in the clock window's device pixels.
  void MouseMoveAt(QPointF desktopPosition);
  // The layout for the window's size and pixel ratio (a new ratio takes a new bitmap), then
  // the pointer's place.
  void Layout();
  // The form's handler, then the pointer's last known place as its first movement, as Windows
  // reports it whenever a window appears: X11 and Wayland report nothing until the pointer
  // moves, and the user's first movement would only be recorded.
  template <class Handler>
  void ThenPointer(Handler handler);

  Application& app_;
  HandlerRunner<Application> call_{app_};  // every handler through CallHandler
  ImageBitmapFactory bitmaps_{ImageBitmapFactory::SharedWithServer{}};
  ImageOf<ImageBitmapFactory> image1_{bitmaps_};
  TForm1 form_;
  FaceTimer timer1_{[this] { call_([this] { form_.Timer1Timer(); }); },
                    [this] { call_([this] { form_.ClockChanged(); }); }};
  std::unique_ptr<X11Target> target_;       // X11
  std::unique_ptr<WaylandTarget> wayland_;  // Wayland
  std::unique_ptr<QBackingStore> store_;    // elsewhere, made when first needed
  std::vector<std::unique_ptr<CoverWindow>> covers_;
  std::vector<QMetaObject::Connection> screenWatches_;
  const ClockTexts& texts_;
  FaceChoices choices_;
  bool activated_ = false;          // by the focus, or by the first exposure before any
  bool focusAwaited_ = false;       // activated by the exposure; the focus that follows is that
  bool movedBack_ = false;          // to the primary screen since the screens changed
  std::optional<QPointF> pointer_;  // on the desktop, logical pixels: as last known
  const QWindow* pointerWindow_ = nullptr;  // where it was last seen
};

}  // namespace chronavia::qt
