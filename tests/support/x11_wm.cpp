// A window manager for the end-to-end tests that gives no window the focus: it maps, places and
// raises windows as they ask, says that it takes requests for the focus (_NET_ACTIVE_WINDOW),
// and turns every one down, as focus-stealing prevention does with a window that an idle daemon
// starts. The focus stays with a window of its own, as with the window that had it before.
// Prints "ready" once it manages the display; ends at the end of stdin.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// What a client asked to change, applied as asked.
void Configure(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
  std::vector<std::uint32_t> values;
  const std::uint16_t mask = request.value_mask;
  if (mask & XCB_CONFIG_WINDOW_X) values.push_back(static_cast<std::uint32_t>(request.x));
  if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(static_cast<std::uint32_t>(request.y));
  if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(request.width);
  if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(request.height);
  if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(request.border_width);
  if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(request.sibling);
  if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(request.stack_mode);
  xcb_configure_window(connection, request.window, mask, values.data());
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::cerr << "x11_wm: no X display\n";
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t redirect =
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_generic_error_t* error = xcb_request_check(
          connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                           XCB_CW_EVENT_MASK, &redirect))) {
    free(error);
    std::cerr << "x11_wm: another window manager runs\n";
    return 1;
  }

  // What a client reads to know that a window manager runs and takes requests for the focus;
  // also the window that keeps the focus, out of sight.
  const xcb_window_t check = xcb_generate_id(connection);
  const std::uint32_t unmanaged = 1;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                    &unmanaged);
  xcb_map_window(connection, check);
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, check, XCB_CURRENT_TIME);
  const xcb_atom_t checkAtom = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  for (const xcb_window_t window : {screen->root, check}) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, checkAtom, XCB_ATOM_WINDOW, 32,
                        1, &check);
  }
  static constexpr std::string_view kName = "x11_wm";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, kName.size(), kName.data());
  const xcb_atom_t supported[] = {checkAtom, Atom(connection, "_NET_ACTIVE_WINDOW")};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root,
                      Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2, supported);
  xcb_flush(connection);
  std::printf("ready\n");
  std::fflush(stdout);

  pollfd watched[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
          const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
          const std::uint32_t top = XCB_STACK_MODE_ABOVE;
          xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &top);
          xcb_map_window(connection, window);
          break;
        }
        case XCB_CONFIGURE_REQUEST:
          Configure(connection, *reinterpret_cast<xcb_configure_request_event_t*>(event));
          break;
        default:  // requests for the focus (client messages) among them: turned down
          break;
      }
      free(event);
    }
    xcb_flush(connection);
    if (xcb_connection_has_error(connection)) return 1;
    // A second at most: events read during a flush wait in the queue, not on the socket.
    if (poll(watched, 2, 1000) < 0) return 1;
    if (watched[1].revents) {
      char byte;
      if (read(STDIN_FILENO, &byte, 1) <= 0) break;
    }
  }
  xcb_disconnect(connection);
  return 0;
}
