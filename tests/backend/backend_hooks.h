#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/canvas_surface.h"
#include "draw/color.h"
#include "draw/rect.h"

// What the shared backend tests need of the platform at hand; each platform's bitmap test
// defines them (qt_bitmap_test.cpp, win32_bitmap_test.cpp, win32_gdi_leak_test.cpp).
namespace chronavia {

// A bitmap of the platform's own, at 96 pixels per inch, or at the resolution given.
std::unique_ptr<CanvasSurface> MakeBitmap(std::int32_t width, std::int32_t height,
                                          std::int32_t pixelsPerInch = 96);
// A pixel of such a bitmap.
TColor PixelOf(const CanvasSurface& bitmap, std::int32_t x, std::int32_t y);
// Makes bitmaps with MakeBitmap, for images.
struct PlatformBitmaps {
  std::unique_ptr<CanvasSurface> Create(std::int32_t width, std::int32_t height) {
    return MakeBitmap(width, height);
  }
};
// A screen that the saver's repaints put the changed parts of its bitmap on.
class PartsScreen {
 public:
  virtual ~PartsScreen() = default;
  // Puts those parts of the bitmap on the screen, and nothing else, before returning.
  virtual void Put(const CanvasSurface& bitmap, const std::vector<TRect>& parts) = 0;
  // What the screen shows, read back from it.
  virtual PixelView Shown() = 0;
};
// A screen of that size; until the first put it shows a colour of its own, so that what a put
// leaves out shows.
std::unique_ptr<PartsScreen> MakeScreen(std::int32_t width, std::int32_t height);
// What the process holds of the resource a leak would use up, and how much of a rise is noise.
std::int64_t ResourcesInUse();
extern const std::int64_t kResourceNoise;

}  // namespace chronavia
