#include "draw/image.h"

#include <algorithm>

namespace chronavia {

TCanvas& TImage::Canvas(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Compared with the size asked for, not the bitmap's: one that could not be had is not
  // asked for again at every frame.
  if (canvas_ && !renew_ && width == width_ && height == height_) return *canvas_;
  if (!canvas_) {
    canvas_.emplace(MakeBitmap(width, height));
  } else {
    // The old bitmap goes before the new one is made: two whole screens at once are not needed.
    DropBitmap();
    try {
      canvas_->SetSurface(MakeBitmap(width, height));
    } catch (...) {
      canvas_.reset();  // it drew on the bitmap just dropped
      throw;
    }
  }
  width_ = width;
  height_ = height;
  renew_ = false;
  ++made_;
  return *canvas_;
}

void TImage::Discard() {
  canvas_.reset();
  DropBitmap();
  renew_ = false;
}

void TImage::Renew() { renew_ = canvas_.has_value(); }

}  // namespace chronavia
