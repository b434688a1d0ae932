#include "platform/qt/cover_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace chronavia::qt {

CoverWindow::CoverWindow(QScreen* screen, Handlers handlers) : handlers_(std::move(handlers)) {
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
           Qt::WindowDoesNotAcceptFocus);
  setScreen(screen);  // untitled: the clock's window alone carries the program's title
  setCursor(Qt::BlankCursor);
}

void CoverWindow::Cover() {
  // X11: without a window manager full screen is not applied, so take the geometry ourselves.
  setGeometry(screen()->geometry());
  setWindowStates(Qt::WindowFullScreen);  // showFullScreen() would also take the focus
  show();
  raise();
}

bool CoverWindow::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    handlers_.keyDown();
    return true;
  }
  if (event->type() == QEvent::Enter) {
    // See the clock's window: Qt's Wayland backend sends a cursor only on a change of shape.
    setCursor(Qt::ArrowCursor);
    setCursor(Qt::BlankCursor);
  }
  return QRasterWindow::event(event);
}

void CoverWindow::mouseMoveEvent(QMouseEvent* event) {
  handlers_.mouseMove(event->globalPosition());
}

void CoverWindow::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(QRect(QPoint(), size()), Qt::black);
}

}  // namespace chronavia::qt
