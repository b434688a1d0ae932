// A screen-saver host's preview pane for tests: a white X window of the given size. Prints its
// id, destroys it on the line "destroy" on stdin, and ends at the end of stdin.
//   x11_host WIDTH HEIGHT X Y
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: x11_host WIDTH HEIGHT X Y\n";
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::cerr << "x11_host: no X display\n";
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {screen->white_pixel};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                    static_cast<std::int16_t>(std::atoi(argv[3])),
                    static_cast<std::int16_t>(std::atoi(argv[4])),
                    static_cast<std::uint16_t>(std::atoi(argv[1])),
                    static_cast<std::uint16_t>(std::atoi(argv[2])), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  static constexpr char kTitle[] = "preview host";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, sizeof kTitle - 1, kTitle);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  std::printf("0x%x\n", window);
  std::fflush(stdout);

  for (std::string line; std::getline(std::cin, line);) {
    if (line == "destroy") {
      xcb_destroy_window(connection, window);
      xcb_flush(connection);
      std::printf("destroyed\n");
      std::fflush(stdout);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
