#pragma once

#include <QWindow>

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/rect.h"
#include "platform/qt/shared_pixels.h"

struct wl_surface;

namespace chronavia::qt {

class ImageBitmap;

// Memory for an RGB32 image of this size that the compositor of Qt's Wayland connection reads
// directly (wl_shm), with a buffer over it; empty Data on another platform or where the
// compositor's objects cannot be had.
SharedPixels AllocateWaylandPixels(std::int32_t width, std::int32_t height);

// A window of Qt's Wayland platform that shows bitmaps in such memory: a frame is drawn where
// the compositor reads it, and only its changed parts are marked. Nothing is copied, and no
// buffer or frame callback of Qt's is involved, so nothing need come back from the compositor.
// One buffer, as with MIT-SHM on X11: should the compositor repaint the surface during the
// fraction of a millisecond that a frame is drawn, a part could show half drawn until the
// commit, a moment later, shows it whole.
class WaylandTarget {
 public:
  // Null where the window is not on Qt's Wayland platform or its objects cannot be had.
  static std::unique_ptr<WaylandTarget> For(QWindow& window);

  // Shows the bitmap (it must hold a buffer) unscaled at the window's top-left corner, these
  // parts (device pixels) as changed; nothing while the window has no surface.
  void Put(const ImageBitmap& bitmap, const std::vector<TRect>& parts) const;

 private:
  explicit WaylandTarget(QWindow& window) : window_(window) {}
  wl_surface* Surface() const;

  QWindow& window_;
};

}  // namespace chronavia::qt
