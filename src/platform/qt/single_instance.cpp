/*
 * Takes a named lock by locking a file, and finds, maps and raises windows of the program over the
 * X server. The lock lasts as long as the descriptor in file_, which CreateLock fills and
 * ReleaseLock or the destructor closes. The window calls need no lock: they use Qt's X connection,
 * and without one they do nothing or return 0.
 */
#include "platform/qt/single_instance.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/x11_window.h"
#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

// Asks for at most 256 four-byte units, so a value over 1024 bytes comes back cut. A failed
// request, such as one for a window that has gone since it was listed, gives an empty string, as a
// missing property does.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  const XcbReply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
      nullptr)};
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

bool IsApplicationWindow(xcb_connection_t* connection, xcb_window_t window,
                         const std::string& title) {
  // WM_CLASS holds the instance and the class name, each ending in NUL.
  const std::string wmClass = Property(connection, window, XCB_ATOM_WM_CLASS);
  const std::size_t split = wmClass.find('\0');
  if (split == std::string::npos) return false;
  // For "chronavia\0TApplication\0" split is 9, and the rest is cut at its own NUL to
  // "TApplication".
  const std::string_view className = std::string_view(wmClass).substr(split + 1);
  if (className.substr(0, className.find('\0')) != "TApplication") return false;
  return Property(connection, window, XCB_ATOM_WM_NAME) == title;
}

}  // namespace

LinuxSingleInstance::~LinuxSingleInstance() { ReleaseLock(); }

LockResult LinuxSingleInstance::CreateLock(const std::string& name) {
  // Qt checks that the folder is the user's own and private, and gives none otherwise.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return LockResult::Failed;
  const std::string path = QFile::encodeName(folder).toStdString() + "/" + name + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return LockResult::Failed;
  struct stat file = {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid()) {
    close(fd);
    return LockResult::Failed;
  }
  // flock belongs to the open file, not to the process, so a second CreateLock while the lock is
  // held gets AlreadyExists too.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    file_ = fd;
    return LockResult::Created;
  }
  // Taken before close, which may overwrite errno.
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? LockResult::AlreadyExists : LockResult::Failed;
}

void LinuxSingleInstance::ReleaseLock() {
  // The file stays: removing it could let a start that opened it a moment ago lock a file
  // that no longer has a name.
  if (file_ >= 0) close(file_);
  file_ = -1;
}

// Walks the direct children of the root; passing the last result as after gives the next match. If
// after is no longer in the list, the search never starts and the result is 0.
WindowId LinuxSingleInstance::FindApplicationWindow(WindowId after, const std::string& title) {
  xcb_connection_t* connection = QtX11Connection();
  if (!connection) return 0;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const XcbReply<xcb_query_tree_reply_t> tree{
      xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr)};
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  WindowId found = 0;
  bool searching = after == 0;
  for (int i = 0; i < count && found == 0; ++i) {
    if (!searching) {
      searching = children[i] == after;
      continue;
    }
    if (IsApplicationWindow(connection, children[i], title)) found = children[i];
  }
  return found;
}

void LinuxSingleInstance::ShowNormal(WindowId window) {
  if (xcb_connection_t* connection = QtX11Connection()) {
    xcb_map_window(connection, static_cast<xcb_window_t>(window));
    xcb_flush(connection);
  }
}

// Asks for a place above the window's siblings; the request moves no keyboard focus.
void LinuxSingleInstance::SetForeground(WindowId window) {
  if (xcb_connection_t* connection = QtX11Connection()) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
  }
}

}  // namespace chronavia::qt
