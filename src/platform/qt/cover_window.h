#pragma once

#include <QRasterWindow>

#include <functional>

namespace chronavia::qt {

// A black window over one monitor besides the clock's while the saver runs: frameless, above
// all others, the pointer hidden. Keys and pointer movements go to the saver's handlers, the
// pointer's position on the desktop in logical pixels.
class CoverWindow final : public QRasterWindow {
 public:
  struct Handlers {
    std::function<void()> keyDown;
    std::function<void(QPointF desktopPosition)> mouseMove;
  };

  CoverWindow(QScreen* screen, Handlers handlers);

  // Over the whole of its monitor.
  void Cover();

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Handlers handlers_;
};

}  // namespace chronavia::qt
