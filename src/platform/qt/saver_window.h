#pragma once

#include <QTimer>
#include <QWindow>

#include "platform/image.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The full-screen window: frameless, black, above all others, on the primary screen. A plain
// X window without Qt's backing store: the bitmap lives in memory shared with the X server
// and only its changed parts are put on the screen.
class SaverWindowQt final : public QWindow, public Form, private SaverWindow {
 public:
  SaverWindowQt(Application& app, Toption& options, SaverState& state, const ClockTexts& texts);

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
  TImage& Image1() override { return image1_; }
  void RepaintImage1(const std::vector<TRect>& changed) override;
  void StartTimer1(std::int32_t milliseconds) override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  void Put(const std::vector<TRect>& parts);
  template <class Handler>
  void Call(Handler&& handler);

  Application& app_;
  ImageBitmapFactory bitmaps_{ImageBitmapFactory::SharedWithServer{}};
  TImage image1_{bitmaps_};
  TForm1 form_;
  QTimer timer1_;
  std::uint32_t graphics_ = 0;
};

}  // namespace chronavia::qt
