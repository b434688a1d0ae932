#pragma once

#include <cstdint>
#include <memory>

struct wl_buffer;

namespace chronavia::qt {

// Pixel memory that the display server reads images from directly, freed (and detached from
// the server) with its last owner.
struct SharedPixels {
  std::shared_ptr<std::uint8_t> Data;
  std::uint32_t Segment = 0;    // X11 (MIT-SHM): the server's name for it
  wl_buffer* Buffer = nullptr;  // Wayland: the compositor's buffer over all of it
};

}  // namespace chronavia::qt
