#include "platform/qt/hack_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/qt/x11_window.h"
#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

bool HostWindowExists(std::uint32_t window) {
  xcb_connection_t* connection = QtX11Connection();
  if (!connection) return false;
  // Of a window only: the geometry of a pixmap would be read as well. The error is taken here,
  // not left for Qt's event queue.
  xcb_generic_error_t* error = nullptr;
  const XcbReply<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), &error)};
  const XcbReply<xcb_generic_error_t> owned{error};
  return static_cast<bool>(attributes);
}

HackWindowQt::HackWindowQt(Application& app, Toption& options, SaverState& state,
                           const ClockTexts& texts, const FaceChoices& choices, std::uint32_t host)
    : app_(app), host_(host), form_(options, state, texts, *this, choices) {
  if (xcb_connection_t* connection = QtX11Connection()) {
    // A window that no longer exists gives a null reply: the size then stays 0 by 0, target_ stays
    // null and ShowMainForm ends the run.
    if (const XcbReply<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, host_), nullptr)}) {
      width_ = geometry->width;
      height_ = geometry->height;
      hostFound_ = true;
      // Only the window's own changes: its size, its end, and parts uncovered again.
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
      xcb_change_window_attributes(connection, host_, XCB_CW_EVENT_MASK, &mask);
      target_ = std::make_unique<X11Target>(connection, host_);
      xcb_flush(connection);
    }
  }
  // The host is no Qt widget, so its events can be seen only in the application's native filter.
  QCoreApplication::instance()->installNativeEventFilter(this);
  call_([this] { form_.FormCreate(); });
}

HackWindowQt::~HackWindowQt() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void HackWindowQt::ShowMainForm() {
  if (!hostFound_) {
    Terminate();
    return;
  }
  FollowScreen();
  // The daemon's window is shown and active already.
  call_([this] { form_.initialisieren(); });
  call_([this] { form_.FormActivate(); });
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
      // The face follows the window's size (its next frame on a bitmap of that size), and
      // its monitor's scale.
      FollowScreen();
      call_([this] { form_.initialisieren(); });
      break;
    }
    case XCB_EXPOSE: {
      const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (expose->window == host_) {
        Put({{expose->x, expose->y, expose->x + expose->width, expose->y + expose->height}});
      }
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

void HackWindowQt::FollowScreen() {
  xcb_connection_t* connection = QtX11Connection();
  if (!connection) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const XcbReply<xcb_translate_coordinates_reply_t> middle{xcb_translate_coordinates_reply(
      connection,
      xcb_translate_coordinates(connection, host_, root, static_cast<std::int16_t>(width_ / 2),
                                static_cast<std::int16_t>(height_ / 2)),
      nullptr)};
  const QScreen* found = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Qt keeps a screen's origin in device pixels and divides only its size by the ratio.
    const QRect device(screen->geometry().topLeft(),
                       screen->geometry().size() * screen->devicePixelRatio());
    if (middle && device.contains(middle->dst_x, middle->dst_y)) found = screen;
  }
  if (!found) return;
  ratio_ = found->devicePixelRatio();
  UseScale(image1_, bitmaps_, found->logicalDotsPerInchY(), ratio_);
}

std::int32_t HackWindowQt::WorkAreaHeight() const {
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void HackWindowQt::RepaintImage1(const std::vector<TRect>& changed) {
  // The daemon may paint its window over without a word (MATE's paints it black whenever it
  // gets round to an exposure, on a busy machine after the first frame): a frame in shared
  // memory goes whole, which costs the server one copy; through the socket only what changed.
  const ImageBitmap* bitmap = image1_.Bitmap();
  if (bitmap && bitmap->Segment()) {
    Put({{0, 0, bitmap->Image().width(), bitmap->Image().height()}});
  } else {
    Put(changed);
  }
}

void HackWindowQt::Put(const std::vector<TRect>& parts) {
  if (const ImageBitmap* bitmap = image1_.Bitmap(); bitmap && target_) target_->Put(*bitmap, parts);
}

void HackWindowQt::StartTimer1(std::int32_t milliseconds) { timer1_.Start(milliseconds); }

void HackWindowQt::Terminate() {
  timer1_.Stop();
  app_.Terminate();
}

}  // namespace chronavia::qt
