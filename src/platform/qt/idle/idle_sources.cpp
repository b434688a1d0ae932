/*
 * Tries the ways of learning the session's idle time in turn and returns the first that opens. On
 * X11 Mutter is asked before the server's own counter; on Wayland it is asked after the
 * compositor's protocols. An empty Source tells the caller that none opened.
 */
#include "platform/qt/idle/idle_sources.h"

#include <QDBusConnection>

#include "platform/qt/idle/mutter_idle.h"
#include "platform/qt/idle/session_display.h"
#include "platform/qt/idle/wayland_idle.h"
#include "platform/qt/idle/x11_idle.h"

namespace chronavia::qt {

namespace {

// GNOME's, which reports input that may not reach the clock's window.
OpenedSource OpenMutter(SessionDisplay& display, QDBusConnection& bus,
                        std::chrono::milliseconds after, const IdleEvents& events) {
  // Mutter's own reason is dropped: the caller goes on to the next source or adds its own words to
  // error.
  std::string unused;
  return {MutterIdle::Open(bus, after, events, display.Wayland() != nullptr, unused), true};
}

}  // namespace

OpenedSource OpenIdleSource(SessionDisplay& display, QDBusConnection& bus,
                            std::chrono::milliseconds after, const IdleEvents& events,
                            std::string& error) {
  OpenedSource opened;
  if (display.X11()) opened = OpenMutter(display, bus, after, events);
  if (display.X11() && !opened.Source) {
    opened.Source = X11Idle::Open(display, after, events, error);
  }
  if (display.Wayland()) {
    opened.Source = WaylandIdle::Open(display, after, events, error);
    // Where the compositor speaks neither protocol, GNOME's Mutter comes next.
    if (!opened.Source) {
      opened = OpenMutter(display, bus, after, events);
      // Appended, so that what WaylandIdle::Open left in error stays in the line.
      if (!opened.Source) error += ", nor org.gnome.Mutter.IdleMonitor on the session bus";
    }
  }
  return opened;
}

}  // namespace chronavia::qt
