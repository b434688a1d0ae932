/*
 * Looks for another screen-saver host in the session, so that this program can refuse to run
 * beside it. An X11 root window is asked first, then the session bus for two names, and the first
 * hit ends the search. The answer holds for the moment of the call: a host that starts later is
 * not noticed.
 */
#include "platform/qt/idle/other_hosts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>
#include <xcb/xcb.h>

#include <cstring>

#include "platform/qt/idle/session_display.h"
#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

bool XScreenSaverRuns(xcb_connection_t* connection) {
  constexpr const char* kVersion = "_SCREENSAVER_VERSION";
  // Asked with only_if_exists, so the question does not create the atom; without an atom nobody
  // can have set the property.
  const XcbReply<xcb_intern_atom_reply_t> atom{xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(kVersion)), kVersion),
      nullptr)};
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  // A length of 0 fetches no value: the reply's type is enough, None where the property is
  // missing.
  const XcbReply<xcb_get_property_reply_t> property{xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, screen->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
      nullptr)};
  return property && property->type != XCB_ATOM_NONE;
}

bool Owned(const QDBusConnection& bus, const char* name) {
  // A bus that is not connected counts as one where nobody owns the name.
  const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
  return names && names->isServiceRegistered(QString::fromLatin1(name)).value();
}

}  // namespace

std::optional<OtherHost> FindOtherHost(const SessionDisplay& display, const QDBusConnection& bus) {
  if (display.X11() && XScreenSaverRuns(display.X11())) return OtherHost::XScreenSaver;
  if (Owned(bus, "org.mate.ScreenSaver")) return OtherHost::Mate;
  if (Owned(bus, "org.xfce.ScreenSaver")) return OtherHost::Xfce;
  return std::nullopt;
}

}  // namespace chronavia::qt
