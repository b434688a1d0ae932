/*
 * Looks only at the environment and the file system without connecting, so a socket nobody listens
 * on still counts.
 */
#include "platform/qt/bus_address.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>
#include <sys/stat.h>

namespace chronavia::qt {

bool SessionBusNamed() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat socket = {};
  // An empty folder would make this "/bus".
  return !runtime.isEmpty() && stat((runtime.toStdString() + "/bus").c_str(), &socket) == 0 &&
         S_ISSOCK(socket.st_mode);
}

}  // namespace chronavia::qt
