/*
 * Takes the named lock through lock_, and looks for another instance's window among the direct
 * children of the X root window, matched by class and title, so that it can be mapped and raised.
 * The window calls share Qt's X connection; without one the search returns 0 and the others do
 * nothing.
 */
#include "platform/qt/single_instance.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/qt/x11_window.h"
#include "platform/qt/xcb_reply.h"

namespace chronavia::qt {

namespace {

std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  // The length is counted in 4-byte units, so at most 1024 bytes arrive. A property that isn't
  // set, or a window already gone, gives an empty string.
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
  // From "a\0TApplication\0" the split is at 1 and the rest is "TApplication\0", cut at its own
  // NUL before comparing.
  const std::string_view className = std::string_view(wmClass).substr(split + 1);
  if (className.substr(0, className.find('\0')) != "TApplication") return false;
  return Property(connection, window, XCB_ATOM_WM_NAME) == title;
}

}  // namespace

LockResult LinuxSingleInstance::CreateLock(const std::string& name) { return lock_.Create(name); }

void LinuxSingleInstance::ReleaseLock() { lock_.Release(); }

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
  // A nonzero after resumes behind that window: with children 5, 7, 9 and after 7, only 9 is
  // tested. If after is no longer a child, none is tested and 0 returns.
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
    // xcb only queues the request; the flush sends it now.
    xcb_flush(connection);
  }
}

void LinuxSingleInstance::SetForeground(WindowId window) {
  if (xcb_connection_t* connection = QtX11Connection()) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
  }
}

}  // namespace chronavia::qt
