#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/image.h"
#include "platform/qt/form.h"
#include "platform/qt/image_bitmap.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The full-screen window: frameless, black, above all others, on the primary screen.
class SaverWindowQt final : public QWidget, public Form, private SaverWindow {
 public:
  SaverWindowQt(Application& app, Toption& options, SaverState& state, const ClockTexts& texts);

  void ShowMainForm() override;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  TImage& Image1() override { return image1_; }
  void RepaintImage1() override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  template <class Handler>
  void Call(Handler&& handler);

  Application& app_;
  ImageBitmapFactory bitmaps_;
  TImage image1_{bitmaps_};
  TForm1 form_;
  QTimer timer1_;
};

}  // namespace chronavia::qt
