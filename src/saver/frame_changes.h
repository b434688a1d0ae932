#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas_surface.h"
#include "platform/rect.h"

namespace chronavia {

// Finds the parts of a bitmap that changed since the frame before, so that only those go to
// the screen. Each tile of the bitmap keeps a hash of its pixels instead of a copy of them.
class FrameChanges {
 public:
  static constexpr std::int32_t kTile = 32;

  // Rectangles that together cover every changed pixel: the whole bitmap for the first frame,
  // after a change of size, and for a surface whose pixels cannot be read.
  std::vector<TRect> Update(const CanvasSurface& bitmap);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint64_t> hashes_;  // one per tile, row by row
  std::vector<std::uint64_t> fresh_;
};

}  // namespace chronavia
