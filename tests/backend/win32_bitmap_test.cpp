#include <gtest/gtest.h>

#include "backend_hooks.h"
#include "platform/win32/dib_bitmap.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height) {
  return std::make_unique<win32::DibBitmap>(width, height, 96);
}

TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y) {
  const std::uint32_t pixel = static_cast<const win32::DibBitmap&>(bitmap).Pixel(x, y);
  // The DIB holds 0x00RRGGBB.
  return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

}  // namespace chronavia
