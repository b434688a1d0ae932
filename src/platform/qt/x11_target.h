#pragma once

#include <xcb/xcb.h>

#include <vector>

#include "draw/rect.h"

namespace chronavia::qt {

class ImageBitmap;

// An X window that bitmaps are put into, with a graphics context of its own for that, freed
// with it.
class X11Target {
 public:
  X11Target(xcb_connection_t* connection, xcb_window_t window);
  ~X11Target();
  X11Target(const X11Target&) = delete;
  X11Target& operator=(const X11Target&) = delete;

  // Puts these parts of the bitmap at the same place in the window.
  void Put(const ImageBitmap& bitmap, const std::vector<TRect>& parts) const;

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_gcontext_t graphics_;
};

}  // namespace chronavia::qt
