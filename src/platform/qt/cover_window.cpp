#include "platform/qt/cover_window.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeF>

#include <utility>

namespace chronavia::qt {

CoverWindow::CoverWindow(QScreen* screen, Handlers handlers)
    : handlers_(std::move(handlers)), target_(screen) {
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
           Qt::WindowDoesNotAcceptFocus);
  setScreen(screen);  // untitled: the clock's window alone carries the program's title
  setCursor(Qt::BlankCursor);
  // Qt 6.4 sends no event of its own when the pixel ratio changes: the screen does.
  const auto relayout = [this] {
    if (face_) face_->Relayout();
  };
  connect(this, &QWindow::screenChanged, this, relayout);
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, relayout);
  // X11: the geometry is ours to follow (see Cover()).
  connect(screen, &QScreen::geometryChanged, this, [this] { setGeometry(target_->geometry()); });
}

CoverWindow::CoverWindow(QScreen* screen, Handlers handlers, const Face& face)
    : CoverWindow(screen, std::move(handlers)) {
  face_ = std::make_unique<MonitorFace>(face.app, *this, face.texts, face.choices);
}

void CoverWindow::Cover() {
  // X11: without a window manager full screen is not applied, so take the geometry ourselves.
  setGeometry(target_->geometry());
  setWindowStates(Qt::WindowFullScreen);  // showFullScreen() would also take the focus
  // Not show(): on Wayland that asks for a normal window; the screen and the state set first
  // make Qt ask for full screen on this output.
  setVisible(true);
  raise();
  // It never takes the focus, which activates the clock on the primary monitor.
  if (face_) face_->Activate();
}

void CoverWindow::resizeEvent(QResizeEvent* event) {
  QRasterWindow::resizeEvent(event);
  if (face_) face_->Relayout();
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
    // Wayland: where the pointer is, told first when it enters, once the window is on the
    // screen (see the clock's window).
    if (isExposed()) handlers_.mouseMove(this, static_cast<QEnterEvent*>(event)->globalPosition());
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event->type() == QEvent::DevicePixelRatioChange && face_) face_->Relayout();
#endif
  return QRasterWindow::event(event);
}

void CoverWindow::mouseMoveEvent(QMouseEvent* event) {
  handlers_.mouseMove(this, event->globalPosition());
}

void CoverWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage* image = face_ ? face_->Image() : nullptr;
  if (!image) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  // The face unscaled at the top-left corner, one pixel on one device pixel; black elsewhere.
  // Clipped first: a fill of the whole bounding rectangle would put black over parts of the
  // face that the backing store keeps and the compositor shows again.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setClipRegion(event->region());
  painter.fillRect(event->rect(), Qt::black);
  painter.drawImage(QRectF(QPointF(), QSizeF(image->size()) / devicePixelRatio()), *image);
}

}  // namespace chronavia::qt
