#include "draw/image.h"

#include <algorithm>

namespace chronavia {

TCanvas& TImage::Canvas(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!canvas_) {
    canvas_.emplace(MakeBitmap(width, height));
  } else if (renew_ || canvas_->Surface().Width() != width ||
             canvas_->Surface().Height() != height) {
    // The old bitmap goes before the new one is made: two whole screens at once are not needed.
    DropBitmap();
    canvas_->SetSurface(MakeBitmap(width, height));
  }
  renew_ = false;
  return *canvas_;
}

void TImage::Discard() {
  canvas_.reset();
  DropBitmap();
  renew_ = false;
}

void TImage::Renew() { renew_ = canvas_.has_value(); }

}  // namespace chronavia
