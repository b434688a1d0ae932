/*
 * Runs a face inside an X11 window known only by its id. The constructor reads that window's size,
 * selects its events and runs FormCreate; ShowMainForm must follow to lay out and activate the
 * face. From then on the timer drives the form, whose changed rectangles come back through
 * RepaintImage1, while the event filter answers resizes, exposures and the window's end.
 */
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
  // The daemon's window is shown and active already.
  call_([this] { form_.initialisieren(); });
  call_([this] { form_.FormActivate(); });
}

bool HackWindowQt::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: 150 (0x96) becomes 22,
  // XCB_CONFIGURE_NOTIFY.
  switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      // Moves arrive as this event too; with the size unchanged the bitmap is kept.
      if (configure->window != host_ ||
          (configure->width == width_ && configure->height == height_)) {
        break;
      }
      // Stored before initialisieren, because the form reads the size through ImageWidth and
      // ImageHeight.
      width_ = configure->width;
      height_ = configure->height;
      // The face follows the window's size: a new bitmap, a new layout.
      image1_.Discard();
      call_([this] { form_.initialisieren(); });
      break;
    }
    case XCB_EXPOSE: {
      const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (expose->window == host_) {
        // Right and bottom are exclusive: x 10 with width 20 gives 10 to 30. The pixels come from
        // image1_, without drawing the face again.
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

std::int32_t HackWindowQt::WorkAreaHeight() const {
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void HackWindowQt::RepaintImage1(const std::vector<TRect>& changed) { Put(changed); }

void HackWindowQt::Put(const std::vector<TRect>& parts) {
  if (const ImageBitmap* bitmap = image1_.Bitmap(); bitmap && target_) target_->Put(*bitmap, parts);
}

void HackWindowQt::StartTimer1(std::int32_t milliseconds) { timer1_.Start(milliseconds); }

void HackWindowQt::Terminate() {
  timer1_.Stop();
  app_.Terminate();
}

}  // namespace chronavia::qt
