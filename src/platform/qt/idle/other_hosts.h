#pragma once

#include <optional>

#include "idle/idle_texts.h"

class QDBusConnection;

namespace chronavia::qt {

class SessionDisplay;

// A screen-saver host that runs in the session already: XScreenSaver by the version it sets
// on the X root window, MATE's and Xfce's by their names on the session bus.
std::optional<OtherHost> FindOtherHost(const SessionDisplay& display, const QDBusConnection& bus);

}  // namespace chronavia::qt
