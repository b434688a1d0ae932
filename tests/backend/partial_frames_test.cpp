// The saver draws each frame only where it differs from the frame before, and puts only those
// parts on the screen. Through twelve hours of frames, every place of the hands once, across
// midnight and the change to summer time, the bitmap drawn that way, and the screen, must
// equal, pixel for pixel, the same frame drawn whole, on the platform's real bitmaps. Built
// into each backend's test program, which supplies MakeBitmap and MakeScreen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend_hooks.h"
#include "draw/image.h"
#include "fixed_clock.h"
#include "platform/saver_window.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"
#include "saver/saver_form.h"

namespace chronavia {

namespace {

// Berlin's local time, the given seconds after 14:00 on 26 March 2005: midnight comes after
// 10 hours, and at 01:00 UTC on the 27th, 12 hours in, the clocks go from 02:00 to 03:00.
// The hour hand has then stood at every place of the dial once.
LocalTime BerlinTime(std::int64_t secondsAfterTwo) {
  using namespace std::chrono;
  const sys_seconds utc = sys_days{2005y / March / 26} + 13h + seconds{secondsAfterTwo};
  const sys_seconds summer = sys_days{2005y / March / 27} + 1h;
  return ReadingAt(utc + (utc < summer ? 1h : 2h));
}

std::string Describe(const LocalTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", t.Year, t.Month, t.Day, t.Hour,
                t.Minute, t.Second);
  return text;
}

// The first pixel where the two bitmaps differ in colour, as "x,y", or empty. The top byte of
// a 32-bit pixel holds no colour, and a copy from the screen may fill it (Wine 10 does).
std::string FirstDifference(const PixelView& left, const PixelView& right) {
  constexpr std::uint32_t kColour = 0x00ffffff;
  for (std::int32_t y = 0; y < left.Height; ++y) {
    const std::uint32_t* one = left.Data + y * left.Stride;
    const std::uint32_t* two = right.Data + y * right.Stride;
    // Not memcmp: the Windows runtime's compares byte by byte, and this runs twice a frame.
    std::uint32_t differing = 0;
    for (std::int32_t x = 0; x < left.Width; ++x) differing |= one[x] ^ two[x];
    if ((differing & kColour) == 0) continue;
    for (std::int32_t x = 0; x < left.Width; ++x) {
      if ((one[x] ^ two[x]) & kColour) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

// A screen of the given size, without a task bar, that gets of each frame only the parts that
// the saver hands to its repaint.
class PartsWindow final : public SaverWindow {
 public:
  PartsWindow(ImageOf<PlatformBitmaps>& image, PartsScreen& screen, std::int32_t width,
              std::int32_t height)
      : image_(image), screen_(screen), width_(width), height_(height) {}

  std::int32_t ImageWidth() const override { return width_; }
  std::int32_t ImageHeight() const override { return height_; }
  std::int32_t WorkAreaHeight() const override { return height_; }
  double PixelRatio() const override { return 1; }
  TImage& Image1() override { return image_; }
  void RepaintImage1(const std::vector<TRect>& changed) override {
    screen_.Put(*image_.Bitmap(), changed);
  }
  void StartTimer1(std::int32_t) override {}
  void SetCursorNone() override {}
  void ShowCursor() override {}
  void Terminate() override {}

 private:
  ImageOf<PlatformBitmaps>& image_;
  PartsScreen& screen_;
  std::int32_t width_;
  std::int32_t height_;
};

struct PartialCase {
  const char* name;
  bool digital;
  std::int32_t width;
  std::int32_t height;
};

class PartialFramesTest : public testing::TestWithParam<PartialCase> {};

// Twelve hours, and the first minute of summer time.
constexpr std::int64_t kSeconds = 12 * 3600 + 60;

TEST_P(PartialFramesTest, EqualTheWholeFrameThroughTwelveHours) {
  const auto [name, digital, width, height] = GetParam();
  FixedClock clock{BerlinTime(0)};
  ClockTexts texts{clock};
  PlatformBitmaps bitmaps;
  ImageOf<PlatformBitmaps> image(bitmaps);

  // The saver's own way: activated, then ticked once a second.
  Toption options;
  SaverState state;
  const std::unique_ptr<PartsScreen> screen = MakeScreen(width, height);
  PartsWindow window(image, *screen, width, height);
  TForm1 form(options, state, texts, window);
  form.FormActivate();
  if (digital) {
    UseDigitalFace(options);
    form.initialisieren();
  }

  // The same frames drawn whole, on a canvas of their own that also lives through the day.
  const Toption wholeOptions = options;
  SaverState wholeState = state;
  const auto wholeBitmap = MakeBitmap(width, height);
  TCanvas wholeCanvas(*wholeBitmap);
  // As the saver's canvas, it has drawn the activation's frames: its font carries over.
  DrawAnalogFrame(wholeCanvas, wholeOptions, wholeState, texts, BerlinTime(0));
  if (digital) DrawDigitalFrame(wholeCanvas, wholeOptions, wholeState, texts, BerlinTime(0));

  for (std::int64_t second = 1; second <= kSeconds; ++second) {
    const LocalTime now = BerlinTime(second);
    clock.Set(now);
    form.Timer1Timer();
    if (digital) {
      DrawDigitalFrame(wholeCanvas, wholeOptions, wholeState, texts, now);
    } else {
      DrawAnalogFrame(wholeCanvas, wholeOptions, wholeState, texts, now);
    }
    const std::string difference = FirstDifference(image.Bitmap()->Pixels(), wholeBitmap->Pixels());
    ASSERT_EQ(difference, "") << "at " << Describe(now);
    // A pixel that changed outside the parts handed to the screen shows here.
    const std::string onScreen = FirstDifference(screen->Shown(), wholeBitmap->Pixels());
    ASSERT_EQ(onScreen, "") << "on the screen at " << Describe(now);
  }
  EXPECT_EQ(Describe(BerlinTime(12 * 3600 - 1)), "2005-03-27 01:59:59");
  EXPECT_EQ(Describe(BerlinTime(kSeconds)), "2005-03-27 03:01:00");
}

INSTANTIATE_TEST_SUITE_P(Table, PartialFramesTest,
                         testing::Values(PartialCase{"Analog320x240", false, 320, 240},
                                         PartialCase{"AnalogOdd161x121", false, 161, 121},
                                         PartialCase{"AnalogOdd641x479", false, 641, 479},
                                         PartialCase{"DigitalOdd641x479", true, 641, 479}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chronavia
