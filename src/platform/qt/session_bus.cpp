#include "platform/qt/session_bus.h"

#include <QAccessible>
#include <QByteArray>
#include <QtGlobal>

#include <string>
#include <sys/stat.h>

namespace chronavia::qt {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// What libdbus connects to without starting a bus: the address named, or the user's bus
// socket in the runtime folder.
bool SessionBusNamed() {
  if (!qEnvironmentVariableIsEmpty(kAddressVariable)) return true;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat socket = {};
  return !runtime.isEmpty() && stat((runtime.toStdString() + "/bus").c_str(), &socket) == 0 &&
         S_ISSOCK(socket.st_mode);
}

}  // namespace

NoStartedSessionBus::NoStartedSessionBus() : placeholder_(!SessionBusNamed()) {
  // An address of no known kind: libdbus gives up at once and keeps that answer.
  if (placeholder_) qputenv(kAddressVariable, "disabled:");
}

void NoStartedSessionBus::QtStarted() {
  if (!placeholder_) return;
  QAccessible::isActive();
  qunsetenv(kAddressVariable);
  placeholder_ = false;
}

}  // namespace chronavia::qt
