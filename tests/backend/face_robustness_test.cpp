// The faces on the platform's real bitmaps at sizes from one pixel to 8K, and through a day of
// frames. Built into each backend's test program, which supplies MakeBitmap and the measure
// of what a process holds (resident memory on Linux, GDI objects on Windows).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "backend_hooks.h"
#include "fixed_clock.h"
#include "preview/preview_face.h"
#include "saver/digital_face.h"
#include "saver/saver_form.h"
#include "snapshot/snapshot_frame.h"

namespace chronavia {

namespace {

struct SizeCase {
  const char* name;
  std::int32_t width;
  std::int32_t height;
};

class FaceSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(FaceSizeTest, EveryFaceDrawsWithoutFault) {
  const auto [name, width, height] = GetParam();
  FixedClock clock{LocalTime{2005, 3, 7, 10, 8, 30, 0}};
  ClockTexts texts{clock};
  PlatformBitmaps bitmaps;
  ImageOf<PlatformBitmaps> image(bitmaps);
  for (const SnapshotFace face :
       {SnapshotFace::kAnalog, SnapshotFace::kDigital, SnapshotFace::kPreview}) {
    SCOPED_TRACE(static_cast<int>(face));
    SnapshotOptions options;
    options.Face = face;
    options.Width = width;
    options.Height = height;
    DrawSnapshot(image, options, texts, clock.Now());
    const CanvasSurface* bitmap = image.Bitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), width);
    EXPECT_EQ(bitmap->Height(), height);
  }
}

// With the 40-pixel margin, 80 pixels leave a dial diameter of 0 and fewer a negative one.
INSTANTIATE_TEST_SUITE_P(
    Table, FaceSizeTest,
    testing::Values(SizeCase{"OnePixel", 1, 1}, SizeCase{"OneColumn", 1, 4320},
                    SizeCase{"OneRow", 7680, 1}, SizeCase{"DiameterNegative", 79, 79},
                    SizeCase{"DiameterZero", 80, 80}, SizeCase{"DiameterOne", 81, 81},
                    SizeCase{"PreviewDialGone", 3, 2}, SizeCase{"PreviewPane", 152, 112},
                    SizeCase{"Full8K", 7680, 4320}),
    [](const auto& info) { return std::string(info.param.name); });

LocalTime SecondsAfterMidnight(std::int64_t seconds) {
  using namespace std::chrono;
  return ReadingAt(sys_days{2005y / March / 7} + std::chrono::seconds{seconds});
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kWarmUp = 1000;  // fonts and caches made, before the first reading

class DayOfFramesTest : public testing::TestWithParam<SnapshotFace> {};

TEST_P(DayOfFramesTest, LeavesTheProcessAsItWas) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, resident";
#endif
  FixedClock clock{SecondsAfterMidnight(0)};
  ClockTexts texts{clock};
  Toption options;
  SaverState state;
  PlatformBitmaps bitmaps;
  ImageOf<PlatformBitmaps> image(bitmaps);
  SnapshotScreen screen(image, 320, 240);
  TForm1 form(options, state, texts, screen);
  form.FormActivate();
  if (GetParam() == SnapshotFace::kDigital) UseDigitalFace(options);

  std::int64_t before = 0;
  for (std::int64_t second = 1; second <= kDay + kWarmUp; ++second) {
    const LocalTime now = SecondsAfterMidnight(second);
    if (GetParam() == SnapshotFace::kPreview) {
      DrawClock(screen.Image1().Canvas(152, 112), 152, 112, now);
    } else {
      clock.Set(now);
      form.Timer1Timer();  // draws: the second differs from the last frame's
    }
    if (second == kWarmUp) before = ResourcesInUse();
  }
  EXPECT_EQ(state.LastSecond, GetParam() == SnapshotFace::kPreview ? 0 : 40);  // 00:16:40
  EXPECT_LE(ResourcesInUse() - before, kResourceNoise);
}

INSTANTIATE_TEST_SUITE_P(Faces, DayOfFramesTest,
                         testing::Values(SnapshotFace::kAnalog, SnapshotFace::kDigital,
                                         SnapshotFace::kPreview),
                         [](const auto& info) {
                           return std::string(info.param == SnapshotFace::kAnalog    ? "Analog"
                                              : info.param == SnapshotFace::kDigital ? "Digital"
                                                                                     : "Preview");
                         });

}  // namespace
}  // namespace chronavia
