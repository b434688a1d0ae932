// Prints the monotonic time of the first window mapped on the root of $DISPLAY, for the
// launch-to-window measurement: "ready" once watching, then "<seconds> <window>".
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "map_watch: no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Substructure events on the root report its direct children being mapped. The check waits until
  // the server has handled the request, so "ready" is not printed before then.
  xcb_request_check(
      connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
  std::printf("ready\n");
  // Piped output is buffered in blocks; without the flush a waiting reader would not see the line
  // yet.
  std::fflush(stdout);
  while (xcb_generic_event_t* raw = xcb_wait_for_event(connection)) {
    // xcb leaves freeing an event to the caller; the pointer also covers the break.
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
    // The top bit only marks events sent by a client, so it is masked off.
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
      std::printf("%.6f %u\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9, map->window);
      std::fflush(stdout);
      break;
    }
  }
  xcb_disconnect(connection);
  return 0;
}
