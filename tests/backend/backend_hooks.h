#pragma once

#include <cstdint>
#include <memory>

#include "draw/canvas_surface.h"
#include "draw/color.h"

// What the shared backend tests need of the platform at hand; each platform's bitmap test
// defines them (qt_bitmap_test.cpp, win32_bitmap_test.cpp, win32_gdi_leak_test.cpp).
namespace chronavia {

// A bitmap of the platform's own, at 96 pixels per inch.
std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height);
// A pixel of such a bitmap.
TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y);
// Makes bitmaps with MakeBitmap, for images.
struct PlatformBitmaps {
  std::unique_ptr<CanvasSurface> Create(std::int32_t width, std::int32_t height) {
    return MakeBitmap(width, height);
  }
};
// What the process holds of the resource a leak would use up, and how much of a rise is noise.
std::int64_t ResourcesInUse();
extern const std::int64_t kResourceNoise;

}  // namespace chronavia
