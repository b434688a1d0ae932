#include "platform/qt/session_bus.h"

#include <QAccessible>
#include <QtGlobal>

#include "platform/qt/bus_address.h"

namespace chronavia::qt {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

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
