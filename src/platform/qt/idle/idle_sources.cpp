#include "platform/qt/idle/idle_sources.h"

#include <QDBusConnection>

#include "platform/qt/idle/session_display.h"
#include "platform/qt/idle/wayland_idle.h"
#include "platform/qt/idle/x11_idle.h"

namespace chronavia::qt {

OpenedSource OpenIdleSource(SessionDisplay& display, QDBusConnection&,
                            std::chrono::milliseconds after, const IdleEvents& events,
                            std::string& error) {
  OpenedSource opened;
  if (display.X11()) opened.Source = X11Idle::Open(display, after, events, error);
  if (display.Wayland()) {
    opened.Source = WaylandIdle::Open(display, after, events, error);
    // Where the compositor speaks neither protocol, GNOME's Mutter comes next.
  }
  return opened;
}

}  // namespace chronavia::qt
