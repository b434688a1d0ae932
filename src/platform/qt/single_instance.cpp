#include "platform/qt/single_instance.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace chronavia::qt {

namespace {

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The abstract address (a leading NUL, no file) of a lock for this user.
socklen_t LockAddress(const std::string& name, sockaddr_un& address) {
  const std::string path = name + "-" + std::to_string(getuid());
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(path.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, path.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Whether the lock at this address is held by a process of this user. A lock of this name that
// another user holds must not keep our saver from running.
bool HeldByThisUser(const sockaddr_un& address, socklen_t length) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return true;
  bool ours = true;
  if (connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) ours = peer.uid == getuid();
  }
  // A full queue (many starts at once) cannot be checked: the lock is there all the same.
  close(probe);
  return ours;
}

std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
      nullptr);
  if (!reply) return {};
  std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  free(reply);
  return value;
}

bool IsApplicationWindow(xcb_connection_t* connection, xcb_window_t window,
                         const std::string& title) {
  // WM_CLASS holds the instance and the class name, each ending in NUL.
  const std::string wmClass = Property(connection, window, XCB_ATOM_WM_CLASS);
  const std::size_t split = wmClass.find('\0');
  if (split == std::string::npos) return false;
  const std::string_view className = std::string_view(wmClass).substr(split + 1);
  if (className.substr(0, className.find('\0')) != "TApplication") return false;
  return Property(connection, window, XCB_ATOM_WM_NAME) == title;
}

}  // namespace

LinuxSingleInstance::~LinuxSingleInstance() { ReleaseLock(); }

LockResult LinuxSingleInstance::CreateLock(const std::string& name) {
  sockaddr_un address;
  const socklen_t length = LockAddress(name, address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return LockResult::Failed;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0) {
    socket_ = fd;
    return LockResult::Created;
  }
  const int error = errno;
  close(fd);
  if (error == EADDRINUSE && HeldByThisUser(address, length)) return LockResult::AlreadyExists;
  return LockResult::Failed;
}

void LinuxSingleInstance::ReleaseLock() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

WindowId LinuxSingleInstance::FindApplicationWindow(WindowId after, const std::string& title) {
  xcb_connection_t* connection = Connection();
  if (!connection) return 0;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);
  WindowId found = 0;
  bool searching = after == 0;
  for (int i = 0; i < count && found == 0; ++i) {
    if (!searching) {
      searching = children[i] == after;
      continue;
    }
    if (IsApplicationWindow(connection, children[i], title)) found = children[i];
  }
  free(tree);
  return found;
}

void LinuxSingleInstance::ShowNormal(WindowId window) {
  if (xcb_connection_t* connection = Connection()) {
    xcb_map_window(connection, static_cast<xcb_window_t>(window));
    xcb_flush(connection);
  }
}

void LinuxSingleInstance::SetForeground(WindowId window) {
  if (xcb_connection_t* connection = Connection()) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
  }
}

}  // namespace chronavia::qt
