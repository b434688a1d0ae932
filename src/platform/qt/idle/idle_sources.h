#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/qt/idle/idle_source.h"

class QDBusConnection;

namespace chronavia::qt {

class SessionDisplay;

// The session's idle time, from the first that it has: on Wayland ext-idle-notify-v1, then
// KDE's idle protocol; GNOME's Mutter on its session bus; on X11 the server's IDLETIME.
struct OpenedSource {
  std::unique_ptr<IdleSource> Source;
  // Whether its report of input is to end the clock: GNOME may give the clock's window no
  // keyboard.
  bool EndsOnActive = false;
};
OpenedSource OpenIdleSource(SessionDisplay& display, QDBusConnection& bus,
                            std::chrono::milliseconds after, const IdleEvents& events,
                            std::string& error);

}  // namespace chronavia::qt
