#include <QRgb>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "backend_hooks.h"
#include "platform/qt/image_bitmap.h"

namespace chronavia {

std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height,
                                          std::int32_t pixelsPerInch) {
  return std::make_unique<qt::ImageBitmap>(width, height, pixelsPerInch);
}

namespace {

// What PutImageParts does on X11, in memory: the parts' pixels copied from the bitmap to a
// screen of the bitmap's format. The tests run offscreen, without an X server.
class ScreenCopy final : public PartsScreen {
 public:
  ScreenCopy(std::int32_t width, std::int32_t height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kUnput) {}

  void Put(const CanvasSurface& bitmap, const std::vector<TRect>& parts) override {
    const PixelView from = bitmap.Pixels();
    for (const TRect& part : parts) {
      const std::int32_t left = std::max(part.Left, 0);
      const std::int32_t right = std::min({part.Right, from.Width, width_});
      const std::int32_t bottom = std::min({part.Bottom, from.Height, height_});
      for (std::int32_t y = std::max(part.Top, 0); y < bottom && left < right; ++y) {
        const std::uint32_t* row = from.Data + y * from.Stride;
        std::copy(row + left, row + right, pixels_.begin() + y * width_ + left);
      }
    }
  }
  PixelView Shown() override { return {pixels_.data(), width_, height_, width_}; }

 private:
  static constexpr std::uint32_t kUnput = 0xFF123456;
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::unique_ptr<PartsScreen> MakeScreen(std::int32_t width, std::int32_t height) {
  return std::make_unique<ScreenCopy>(width, height);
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
