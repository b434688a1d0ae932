/*
 * Makes the canvas at the first drawing, negative sizes clamped to 0, and drops it before the
 * bitmap.
 */
#include "draw/image.h"

#include <algorithm>

namespace chronavia {

TCanvas& TImage::Canvas(std::int32_t width, std::int32_t height) {
  if (!canvas_) canvas_.emplace(MakeBitmap(std::max(width, 0), std::max(height, 0)));
  return *canvas_;
}

void TImage::Discard() {
  canvas_.reset();
  DropBitmap();
}

}  // namespace chronavia
