#include <gtest/gtest.h>

#include "platform/qt/image_bitmap.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height) {
  return std::make_unique<qt::ImageBitmap>(width, height, 96);
}

TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y) {
  const QRgb pixel = static_cast<const qt::ImageBitmap&>(bitmap).Image().pixel(x, y);
  return static_cast<TColor>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
}

}  // namespace chronavia
