#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/qt/form.h"
#include "platform/saver_window.h"
#include "saver/saver_form.h"

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// The full-screen window: frameless, black, above all others, on the primary screen.
class SaverWindowQt final : public QWidget, public Form, private SaverWindow {
 public:
  SaverWindowQt(Application& app, Toption& options, SaverState& state);

  void ShowMainForm() override;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::int32_t ImageWidth() const override;
  std::int32_t ImageHeight() const override;
  std::int32_t WorkAreaHeight() const override;
  void SetCursorNone() override;
  void ShowCursor() override;
  void Terminate() override;

  template <class Handler>
  void Call(Handler&& handler);

  Application& app_;
  TForm1 form_;
  QTimer timer1_;
};

}  // namespace chronavia::qt
