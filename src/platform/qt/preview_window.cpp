#include "platform/qt/preview_window.h"

#include <QCloseEvent>
#include <QPainter>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/qt/x11_window.h"
#include "product.h"

namespace chronavia::qt {

PreviewWindowQt::PreviewWindowQt(Application& app, const std::string& hostHandleText,
                                 const Clock& clock)
    : QWidget(nullptr, Qt::FramelessWindowHint), app_(app), form_(hostHandleText, clock, *this) {
  setWindowTitle(QString::fromUtf8(kApplicationTitle.data(),
                                   static_cast<qsizetype>(kApplicationTitle.size())));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(TForm3::kDesignWidth, TForm3::kDesignHeight);

  // The timer runs from creation, so a failed start still ends at its first tick.
  connect(&timer1_, &QTimer::timeout, this, [this] { call_([this] { form_.Timer1Timer(); }); });
  timer1_.start(TForm3::kTimer1Interval);
  call_([this] { form_.FormCreate(); });
}

PreviewWindowQt::~PreviewWindowQt() {
  // The host's QWindow owns ours as a child object: take ours back before the host's goes.
  if (QWindow* handle = windowHandle(); handle && host_) handle->setParent(nullptr);
}

void PreviewWindowQt::ShowMainForm() { show(); }

void PreviewWindowQt::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  call_([this] { form_.FormShow(); });
}

void PreviewWindowQt::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    call_([this] { form_.FormActivate(); });
  }
}

void PreviewWindowQt::closeEvent(QCloseEvent* event) {
  event->accept();
  app_.Terminate();
}

void PreviewWindowQt::paintEvent(QPaintEvent*) {
  if (const ImageBitmap* bitmap = image1_.Bitmap()) {
    QImage image = bitmap->Image();  // shares the pixels: one on each device pixel
    image.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, image);
  }
}

void PreviewWindowQt::AttachTo(std::uint32_t host) {
  // X11: reparenting into a window that does not exist only raises X errors; such a host
  // leaves the window unattached and the first tick ends the run.
  if (!X11WindowExists(host)) return;
  host_.reset(QWindow::fromWinId(host));
  winId();
  windowHandle()->setParent(host_.get());
}

std::optional<TRect> PreviewWindowQt::HostRect(std::uint32_t host) const {
  return X11WindowRect(host);
}

bool PreviewWindowQt::HostExists(std::uint32_t host) const { return X11WindowExists(host); }

void PreviewWindowQt::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) {
  // The host counts device pixels, Qt's geometry logical ones.
  const qreal ratio = devicePixelRatioF();
  setGeometry(QRectF(left / ratio, top / ratio, width / ratio, height / ratio).toAlignedRect());
}

std::int32_t PreviewWindowQt::ImageWidth() const { return qRound(width() * devicePixelRatioF()); }

std::int32_t PreviewWindowQt::ImageHeight() const { return qRound(height() * devicePixelRatioF()); }

void PreviewWindowQt::HideApplicationWindow() {
  // X11: the application window is never mapped, so it has no taskbar entry to hide.
}

void PreviewWindowQt::RepaintImage1() { repaint(); }

void PreviewWindowQt::DisableTimer1() { timer1_.stop(); }

void PreviewWindowQt::Terminate() { app_.Terminate(); }

}  // namespace chronavia::qt
