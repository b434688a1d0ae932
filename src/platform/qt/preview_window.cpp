#include "platform/qt/preview_window.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/qt/x11_window.h"
#include "platform/qt/xcb_reply.h"
#include "product.h"

namespace chronavia::qt {

PreviewWindowQt::PreviewWindowQt(Application& app, const std::string& hostHandleText,
                                 const Clock& clock)
    : app_(app), connection_(QtX11Connection()), form_(hostHandleText, clock, *this) {
  QCoreApplication::instance()->installNativeEventFilter(this);
  // The timer runs from creation, so a failed start still ends at its first tick.
  connect(&timer1_, &QTimer::timeout, this, [this] { call_([this] { form_.Timer1Timer(); }); });
  timer1_.start(TForm3::kTimer1Interval);
  call_([this] { form_.FormCreate(); });
}

PreviewWindowQt::~PreviewWindowQt() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  target_.reset();
  if (window_) {
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
  }
}

void PreviewWindowQt::ShowMainForm() {
  call_([this] { form_.FormShow(); });
  // X has no windows of no size: bounds of 0 x 0 (a host never read) leave it unmapped.
  if (window_ && width_ > 0 && height_ > 0) {
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
  }
}

bool PreviewWindowQt::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !window_) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & ~0x80) {
    case XCB_EXPOSE: {
      const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (expose->window == window_) {
        Put({{expose->x, expose->y, expose->x + expose->width, expose->y + expose->height}});
      }
      break;
    }
    case XCB_DESTROY_NOTIFY:
      // Gone with the host: nothing more goes into it, and the next tick ends the run.
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window_) {
        target_.reset();
        window_ = 0;
      }
      break;
  }
  return false;
}

void PreviewWindowQt::AttachTo(std::uint32_t host) {
  // X refuses a child of a window that does not exist; such a host leaves the window
  // unattached and the first tick ends the run.
  if (!connection_ || host == 0) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const std::uint32_t window = xcb_generate_id(connection_);
  // Black until the first bitmap is put; no input selected, so pointer and keys go to the host.
  const std::uint32_t values[] = {screen->black_pixel,
                                  XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  const xcb_void_cookie_t created = xcb_create_window_checked(
      connection_, XCB_COPY_FROM_PARENT, window, host, 0, 0, static_cast<std::uint16_t>(width_),
      static_cast<std::uint16_t>(height_), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  if (const XcbReply<xcb_generic_error_t> error{xcb_request_check(connection_, created)}) return;
  window_ = window;
  SetX11WindowTitle(connection_, window_, kApplicationTitle);
  target_ = std::make_unique<X11Target>(connection_, window_);
  xcb_flush(connection_);
}

std::optional<TRect> PreviewWindowQt::HostRect(std::uint32_t host) const {
  return X11WindowRect(host);
}

bool PreviewWindowQt::HostExists(std::uint32_t host) const { return X11WindowExists(host); }

void PreviewWindowQt::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) {
  // In X's pixels, the device pixels that the host's rectangle counts.
  width_ = width;
  height_ = height;
  if (!window_ || width <= 0 || height <= 0) return;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                  static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)};
  xcb_configure_window(connection_, window_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection_);
}

void PreviewWindowQt::HideApplicationWindow() {
  // X11: the application window is never mapped, so it has no taskbar entry to hide.
}

void PreviewWindowQt::RepaintImage1() { Put({{0, 0, width_, height_}}); }

void PreviewWindowQt::Put(const std::vector<TRect>& parts) {
  if (const ImageBitmap* bitmap = image1_.Bitmap(); bitmap && target_) target_->Put(*bitmap, parts);
}

void PreviewWindowQt::DisableTimer1() { timer1_.stop(); }

void PreviewWindowQt::Terminate() { app_.Terminate(); }

}  // namespace chronavia::qt
