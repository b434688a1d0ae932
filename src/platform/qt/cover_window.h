#pragma once

#include <QPointF>
#include <QPointer>
#include <QRasterWindow>
#include <QScreen>

#include <functional>
#include <memory>

#include "platform/qt/monitor_face.h"

namespace chronavia::qt {

// A window over one monitor besides the clock's while the saver runs: frameless, above all
// others, the pointer hidden; black, or with a clock of its own. Keys and pointer movements go
// to the saver's handlers, the pointer's position on the desktop in logical pixels with the
// window it was seen in.
class CoverWindow final : public QRasterWindow {
 public:
  struct Handlers {
    std::function<void()> keyDown;
    std::function<void(const QWindow* window, QPointF desktopPosition)> mouseMove;
  };

  // A clock of its own, laid out for this monitor, with the same choices.
  struct Face {
    Application& app;
    const ClockTexts& texts;
    const FaceChoices& choices;
  };

  CoverWindow(QScreen* screen, Handlers handlers);
  CoverWindow(QScreen* screen, Handlers handlers, const Face& face);

  // Over the whole of its monitor.
  void Cover();
  // The monitor it covers (null once gone), whichever the compositor shows it on.
  QScreen* Target() const { return target_; }

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Handlers handlers_;
  QPointer<QScreen> target_;
  std::unique_ptr<MonitorFace> face_;
};

}  // namespace chronavia::qt
