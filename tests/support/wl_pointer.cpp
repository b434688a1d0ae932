// A virtual pointer on a wlroots compositor, for the end-to-end tests: a pointer device of its
// own, moved by lines on standard input.
//   abs X Y W H   to X, Y of a W x H layout
//   move DX DY    by DX, DY
// Prints "ready" once the device exists and "ok" once each move has reached the compositor;
// the device goes with the process.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

// The requests of the virtual-pointer protocol that this helper sends, in protocol order.
const wl_interface* const kNoTypes[5] = {};
const wl_message kPointerRequests[] = {
    {"motion", "uff", const_cast<const wl_interface**>(kNoTypes)},
    {"motion_absolute", "uuuuu", const_cast<const wl_interface**>(kNoTypes)},
    {"button", "uuu", const_cast<const wl_interface**>(kNoTypes)},
    {"axis", "uuf", const_cast<const wl_interface**>(kNoTypes)},
    {"frame", "", const_cast<const wl_interface**>(kNoTypes)},
};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 5,
                                      kPointerRequests,          0, nullptr};
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}};
const wl_interface kManager = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

enum : std::uint32_t { kMotion = 0, kMotionAbsolute = 1, kFrame = 4 };

struct Globals {
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, kManager.name) == 0) {
    globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

std::uint32_t Milliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wl_pointer: no Wayland display\n");
    return 1;
  }
  Globals globals;
  const wl_registry_listener listener = {&Global, &GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
  wl_display_roundtrip(display);
  if (!globals.manager) {
    std::fprintf(stderr, "wl_pointer: the compositor offers no virtual pointers\n");
    return 1;
  }
  auto* pointer =
      wl_proxy_marshal_flags(globals.manager, 0, &kVirtualPointer, 1, 0, globals.seat, nullptr);
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "abs") {
      std::uint32_t x = 0, y = 0, width = 1, height = 1;
      words >> x >> y >> width >> height;
      wl_proxy_marshal_flags(pointer, kMotionAbsolute, nullptr, 1, 0, Milliseconds(), x, y, width,
                             height);
    } else if (command == "move") {
      int dx = 0, dy = 0;
      words >> dx >> dy;
      wl_proxy_marshal_flags(pointer, kMotion, nullptr, 1, 0, Milliseconds(), wl_fixed_from_int(dx),
                             wl_fixed_from_int(dy));
    } else {
      std::cout << "unknown command" << std::endl;
      continue;
    }
    wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ok" << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
