#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <unistd.h>

#include "backend_hooks.h"
#include "platform/qt/image_bitmap.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height) {
  return std::make_unique<qt::ImageBitmap>(width, height, 96);
}

// Resident memory in KiB.
std::int64_t ResourcesInUse() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
// Allocator pools and glyph caches settle within a few hundred KiB.
extern const std::int64_t kResourceNoise = 1024;

TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y) {
  const QRgb pixel = static_cast<const qt::ImageBitmap&>(bitmap).Image().pixel(x, y);
  return static_cast<TColor>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
}

}  // namespace chronavia
