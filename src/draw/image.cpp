#include "draw/image.h"

#include <algorithm>
#include <utility>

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

std::unique_ptr<CanvasSurface> TImage::Release() {
  canvas_.reset();
  return std::move(bitmap_);
}

}  // namespace chronavia
