#include "platform/qt/idle/idle_sources.h"

#include <QDBusConnection>

#include "platform/qt/idle/session_display.h"
#include "platform/qt/idle/x11_idle.h"

namespace chronavia::qt {

OpenedSource OpenIdleSource(SessionDisplay& display, QDBusConnection&,
                            std::chrono::milliseconds after, const IdleEvents& events,
                            std::string& error) {
  OpenedSource opened;
  if (display.X11()) opened.Source = X11Idle::Open(display, after, events, error);
  if (display.Wayland()) error = "no ext-idle-notify-v1 or org_kde_kwin_idle";
  return opened;
}

}  // namespace chronavia::qt
