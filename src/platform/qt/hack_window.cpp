#include "platform/qt/hack_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "app/error_text.h"
#include "platform/application.h"

namespace chronavia::qt {

namespace {

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

HackWindowQt::HackWindowQt(Application& app, Toption& options, SaverState& state,
                           const ClockTexts& texts, std::uint32_t host)
    : app_(app), host_(host), form_(options, state, texts, *this) {
  if (xcb_connection_t* connection = Connection()) {
    if (xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, host_), nullptr)) {
      width_ = geometry->width;
      height_ = geometry->height;
      hostFound_ = true;
      free(geometry);
      // Only the window's own changes: its size, and its end.
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(connection, host_, XCB_CW_EVENT_MASK, &mask);
      graphics_ = xcb_generate_id(connection);
      xcb_create_gc(connection, graphics_, host_, 0, nullptr);
      xcb_flush(connection);
    }
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
  connect(&timer1_, &QTimer::timeout, this, [this] { Call([this] { form_.Timer1Timer(); }); });
  timer1_.start(TForm1::kTimer1Interval);
  Call([this] { form_.FormCreate(); });
}

HackWindowQt::~HackWindowQt() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  if (xcb_connection_t* connection = Connection(); connection && graphics_) {
    xcb_free_gc(connection, graphics_);
    xcb_flush(connection);
  }
}

template <class Handler>
void HackWindowQt::Call(Handler&& handler) {
  CallHandler(app_, std::forward<Handler>(handler));
}

void HackWindowQt::ShowMainForm() {
  if (!hostFound_) {
    Terminate();
    return;
  }
  // The daemon's window is shown and active already.
  Call([this] { form_.initialisieren(); });
  Call([this] { form_.FormActivate(); });
}

bool HackWindowQt::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window != host_ ||
          (configure->width == width_ && configure->height == height_)) {
        break;
      }
      width_ = configure->width;
      height_ = configure->height;
      // The face follows the window's size: a new bitmap, a new layout.
      image1_.Discard();
      Call([this] { form_.initialisieren(); });
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == host_) {
        Terminate();
      }
      break;
  }
  return false;
}

std::int32_t HackWindowQt::WorkAreaHeight() const {
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void HackWindowQt::RepaintImage1() {
  xcb_connection_t* connection = Connection();
  const auto* bitmap = static_cast<const ImageBitmap*>(image1_.Bitmap());
  if (!connection || !bitmap || bitmap->Image().isNull()) return;
  const QImage& image = bitmap->Image();
  // RGB32 rows are the server's 24-bit TrueColor pixels; send them in pieces under the
  // request size limit.
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine());
  const std::size_t limit = xcb_get_maximum_request_length(connection) * 4u - 64u;
  const int rowsPerRequest = std::max(1, static_cast<int>(limit / stride));
  for (int top = 0; top < image.height(); top += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, image.height() - top);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, host_, graphics_,
                  static_cast<std::uint16_t>(image.width()), static_cast<std::uint16_t>(rows), 0,
                  static_cast<std::int16_t>(top), 0, 24,
                  static_cast<std::uint32_t>(stride * static_cast<std::size_t>(rows)),
                  image.constScanLine(top));
  }
  xcb_flush(connection);
}

void HackWindowQt::Terminate() {
  timer1_.stop();
  app_.Terminate();
}

}  // namespace chronavia::qt
