#pragma once

#include <QPointF>
#include <QRasterWindow>

#include <functional>
#include <memory>

#include "platform/qt/monitor_face.h"

namespace chronavia::qt {

// A window over one monitor besides the clock's while the saver runs: frameless, above all
// others, the pointer hidden; black, or with a clock of its own. Keys and pointer movements go
// to the saver's handlers, the pointer's position on the desktop in logical pixels.
class CoverWindow final : public QRasterWindow {
 public:
  struct Handlers {
    std::function<void()> keyDown;
    std::function<void(QPointF desktopPosition)> mouseMove;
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

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Handlers handlers_;
  std::unique_ptr<MonitorFace> face_;
};

}  // namespace chronavia::qt
