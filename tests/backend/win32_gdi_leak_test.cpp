#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend_hooks.h"
#include "default_layout.h"
#include "draw/canvas.h"
#include "fixed_clock.h"
#include "platform/win32/dib_bitmap.h"
#include "saver/analog_face.h"

namespace chronavia {
namespace win32 {
namespace {

// How many GDI objects the process can still make: pens until creation fails, freed again.
// Wine's GetGuiResources answers 0, so the room itself is measured.
std::size_t FreeGdiRoom() {
  std::vector<HPEN> made;
  while (made.size() < 200000) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    if (!pen) break;
    made.push_back(pen);
  }
  for (HPEN pen : made) DeleteObject(pen);
  return made.size();
}

TEST(GdiLeakTest, ThousandsOfFramesLeaveTheFreeRoomAsItWas) {
  Toption options;
  SetDefaultOptions(options);
  SaverState state = DefaultLayout(640, 480);
  FixedClock clock{LocalTime{2005, 3, 7, 10, 8, 30, 500}};
  ClockTexts texts{clock};
  DibBitmap bitmap(640, 480, 96);
  TCanvas canvas(bitmap);
  DrawAnalogFrame(canvas, options, state, texts, clock.Now());

  const std::size_t before = FreeGdiRoom();
  ASSERT_GT(before, 1000u);
  for (std::uint16_t frame = 0; frame < 3000; ++frame) {
    const LocalTime time{2005,
                         3,
                         7,
                         static_cast<std::uint16_t>(frame / 3600 % 24),
                         static_cast<std::uint16_t>(frame / 60 % 60),
                         static_cast<std::uint16_t>(frame % 60),
                         0};
    clock.Set(time);
    // Numbers on and off, so that fonts change between frames too.
    options.Display.ShowNumbers = frame % 2 == 0;
    DrawAnalogFrame(canvas, options, state, texts, time);
  }
  EXPECT_EQ(FreeGdiRoom(), before);
}

}  // namespace
}  // namespace win32

// GDI objects in use, as the room they leave; not one may go missing.
std::int64_t ResourcesInUse() { return -static_cast<std::int64_t>(win32::FreeGdiRoom()); }
extern const std::int64_t kResourceNoise = 0;

}  // namespace chronavia
