/*
 * Opens a connection to the session's display server, gives the session a name, and serves the
 * connection from Qt's event loop. The notifier calls Read when the socket has data, and Drain
 * runs before the loop sleeps. X11 events pass through Handle to x11Handlers_, while libwayland
 * dispatches its own. A lost connection leads from either path to End, which tells gone_ at most
 * once. Open needs the application object to exist already, as it connects to the event
 * dispatcher.
 */
#include "platform/qt/idle/session_display.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>

namespace chronavia::qt {

namespace {

// ":0.0", "unix:0" and ":0" are one display; the screen does not count.
std::string X11DisplayName(const char* display) {
  std::string name = display;
  // The last colon is the one before the number, as a host may hold colons too. "box:1.0" becomes
  // "x11-box:1", and "unix:0" becomes "x11-:0".
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return name;
  std::string host = name.substr(0, colon);
  if (host == "unix") host.clear();
  std::string number = name.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  return "x11-" + host + ":" + number;
}

}  // namespace

std::unique_ptr<SessionDisplay> SessionDisplay::Open(std::string& error) {
  std::unique_ptr<SessionDisplay> display(new SessionDisplay);
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  int fd = -1;
  // Wayland goes first, and one that does not open is an error: DISPLAY is not tried after it, as
  // under Wayland it often names an X server run for the compositor.
  if (wayland && *wayland) {
    display->wayland_ = wl_display_connect(nullptr);
    if (!display->wayland_) {
      error =
          std::string("cannot open the Wayland display ") + wayland + ": " + std::strerror(errno);
      return nullptr;
    }
    // A path names the same socket as its name in XDG_RUNTIME_DIR; either is one session.
    std::string name = wayland;
    name = name.substr(name.rfind('/') + 1);
    // "/run/user/1000/wayland-1" and "wayland-1" both give "wayland-1"; a socket named "foo" gives
    // "wayland-foo".
    display->name_ = "wayland-" + name.substr(name.starts_with("wayland-") ? 8 : 0);
    fd = wl_display_get_fd(display->wayland_);
  } else if (x11 && *x11) {
    display->x11_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for; the destructor frees that object on the return.
    if (xcb_connection_has_error(display->x11_)) {
      error = std::string("cannot open the X display ") + x11;
      return nullptr;
    }
    display->name_ = X11DisplayName(x11);
    fd = xcb_get_file_descriptor(display->x11_);
  } else {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  display->notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  SessionDisplay* self = display.get();
  connect(display->notifier_.get(), &QSocketNotifier::activated, self, [self] { self->Read(); });
  // Events that came in with a reply are read, and requests made in handlers go out, before
  // the loop sleeps again.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, self,
          [self] { self->Drain(); });
  return display;
}

SessionDisplay::~SessionDisplay() {
  // The notifier goes before the socket it watches is closed.
  notifier_.reset();
  if (wayland_) wl_display_disconnect(wayland_);
  if (x11_) xcb_disconnect(x11_);
}

void SessionDisplay::Flush() {
  if (wayland_) wl_display_flush(wayland_);
  if (x11_) xcb_flush(x11_);
}

// Takes what is already in memory and does not read the socket, so it does not wait for the
// server. The notifier would not fire for events that were read along with a reply.
void SessionDisplay::Drain() {
  if (wayland_) {
    if (wl_display_dispatch_pending(wayland_) < 0) return End();
  } else {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(x11_)) Handle(event);
  }
  Flush();
}

void SessionDisplay::Handle(xcb_generic_event_t* event) {
  // The event is lent to the handlers and freed after the last, so they must not keep a reference
  // to it.
  for (const auto& handler : x11Handlers_) handler(*event);
  std::free(event);
}

void SessionDisplay::Read() {
  if (wayland_) {
    if (wl_display_dispatch(wayland_) < 0) End();
    return;
  }
  while (xcb_generic_event_t* event = xcb_poll_for_event(x11_)) Handle(event);
  // xcb_poll_for_event gives null both for no event and for a broken connection; this tells them
  // apart.
  if (xcb_connection_has_error(x11_)) End();
}

void SessionDisplay::End() {
  // The disabled notifier marks that the end has been handled. It also keeps a closed socket,
  // which stays readable, from waking the loop again and again.
  if (!notifier_->isEnabled()) return;
  notifier_->setEnabled(false);
  if (auto gone = std::exchange(gone_, nullptr)) gone();
}

}  // namespace chronavia::qt
