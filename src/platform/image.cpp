/*
 * Makes bitmap and canvas together on the first call, so later sizes have no effect until Discard.
 */
#include "platform/image.h"

#include <algorithm>

namespace chronavia {

TCanvas& TImage::Canvas(std::int32_t width, std::int32_t height) {
  if (!bitmap_) {
    bitmap_ = factory_.CreateBitmap(std::max(width, 0), std::max(height, 0));
    canvas_.emplace(*bitmap_);
  }
  return *canvas_;
}

void TImage::Discard() {
  canvas_.reset();
  bitmap_.reset();
}

}  // namespace chronavia
