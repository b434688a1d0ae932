#include "platform/qt/saver_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/error_text.h"
#include "platform/application.h"

namespace chronavia::qt {

SaverWindowQt::SaverWindowQt(Application& app, Toption& options, SaverState& state,
                             const ClockTexts& texts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      app_(app),
      form_(options, state, texts, *this) {
  setWindowTitle(QStringLiteral("Chronavia Free"));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  connect(&timer1_, &QTimer::timeout, this, [this] { Call([this] { form_.Timer1Timer(); }); });
  timer1_.start(TForm1::kTimer1Interval);
  Call([this] { form_.FormCreate(); });
}

void SaverWindowQt::ShowMainForm() {
  // X11: without a window manager full screen is not applied, so take the geometry ourselves.
  setGeometry(QGuiApplication::primaryScreen()->geometry());
  showFullScreen();
  raise();
  activateWindow();
}

template <class Handler>
void SaverWindowQt::Call(Handler&& handler) {
  CallHandler(app_, std::forward<Handler>(handler));
}

bool SaverWindowQt::event(QEvent* event) {
  // Every key ends the run, Tab and modifiers alone included, before Qt's focus handling.
  if (event->type() == QEvent::KeyPress) {
    Call([this] { form_.FormKeyDown(); });
    return true;
  }
  return QWidget::event(event);
}

void SaverWindowQt::mouseMoveEvent(QMouseEvent* event) {
  // In device pixels, like everything the face lays out.
  const QPointF position = event->position() * devicePixelRatioF();
  const auto x = static_cast<std::int32_t>(position.x());
  const auto y = static_cast<std::int32_t>(position.y());
  Call([&] { form_.FormMouseMove(x, y); });
}

void SaverWindowQt::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Call([this] { form_.initialisieren(); });
}

void SaverWindowQt::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Call([this] { form_.initialisieren(); });
}

void SaverWindowQt::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    Call([this] { form_.FormActivate(); });
  }
}

void SaverWindowQt::closeEvent(QCloseEvent* event) {
  Call([this] { form_.FormClose(); });
  event->accept();
  app_.Terminate();
}

void SaverWindowQt::paintEvent(QPaintEvent*) {
  // The bitmap unscaled at the top-left corner; the black background shows elsewhere.
  if (const auto* bitmap = static_cast<const ImageBitmap*>(image1_.Bitmap())) {
    // One bitmap pixel on one device pixel, at any device pixel ratio.
    const QImage& image = bitmap->Image();
    const qreal ratio = devicePixelRatioF();
    QPainter(this).drawImage(QRectF(0, 0, image.width() / ratio, image.height() / ratio), image);
  }
}

void SaverWindowQt::RepaintImage1() { repaint(); }

// The face is laid out in device pixels, as on Windows, also on a high-DPI screen.
std::int32_t SaverWindowQt::ImageWidth() const { return qRound(width() * devicePixelRatioF()); }

std::int32_t SaverWindowQt::ImageHeight() const { return qRound(height() * devicePixelRatioF()); }

std::int32_t SaverWindowQt::WorkAreaHeight() const {
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void SaverWindowQt::SetCursorNone() { setCursor(Qt::BlankCursor); }

void SaverWindowQt::ShowCursor() { unsetCursor(); }

void SaverWindowQt::Terminate() { app_.Terminate(); }

}  // namespace chronavia::qt
