// Windows of other programs, for the end-to-end tests. Prints the window's id; on stdin, the
// line "destroy" destroys it, "resize W H" resizes it and "state" prints whether it is viewable
// and on top of all others; ends at the end of stdin.
//   x11_host WIDTH HEIGHT X Y     a host's preview pane: a white window of that size
//   x11_host application TITLE    an unmapped application window ("TApplication") of that title
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  const bool application = argc == 3 && std::string(argv[1]) == "application";
  if (argc != 5 && !application) {
    std::cerr << "usage: x11_host WIDTH HEIGHT X Y | x11_host application TITLE\n";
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
  if (application) {
    // Unmapped, as an application window is until someone shows it.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    static constexpr char kClass[] = "helper\0TApplication";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    const std::string title = argv[2];
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(title.size()), title.data());
  } else {
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<std::int16_t>(std::atoi(argv[3])),
                      static_cast<std::int16_t>(std::atoi(argv[4])),
                      static_cast<std::uint16_t>(std::atoi(argv[1])),
                      static_cast<std::uint16_t>(std::atoi(argv[2])), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    static constexpr char kTitle[] = "preview host";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof kTitle - 1, kTitle);
    xcb_map_window(connection, window);
  }
  xcb_flush(connection);
  std::printf("0x%x\n", window);
  std::fflush(stdout);

  for (std::string line; std::getline(std::cin, line);) {
    if (line == "destroy") {
      xcb_destroy_window(connection, window);
      xcb_flush(connection);
      std::printf("destroyed\n");
      std::fflush(stdout);
    } else if (line.rfind("resize ", 0) == 0) {
      const std::uint32_t size[] = {
          static_cast<std::uint32_t>(std::atoi(line.c_str() + 7)),
          static_cast<std::uint32_t>(std::atoi(line.c_str() + line.find(' ', 7)))};
      xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                           size);
      xcb_flush(connection);
      std::printf("resized\n");
      std::fflush(stdout);
    } else if (line == "state") {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection, xcb_get_window_attributes(connection, window), nullptr);
      xcb_query_tree_reply_t* tree =
          xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
      const int count = tree ? xcb_query_tree_children_length(tree) : 0;
      const bool top = count > 0 && xcb_query_tree_children(tree)[count - 1] == window;
      std::printf("viewable=%d top=%d\n",
                  attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE ? 1 : 0,
                  top ? 1 : 0);
      std::fflush(stdout);
      free(attributes);
      free(tree);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
