// The analog face drawn on the platform's real bitmap at a pinned time: the pixels land where
// the dial puts them. Built into each backend's test program, which supplies MakeBitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "backend_hooks.h"
#include "clock/dial.h"
#include "clock/face_parts.h"
#include "default_layout.h"
#include "draw/canvas.h"
#include "fixed_clock.h"
#include "saver/analog_face.h"
#include "saver/digital_face.h"

namespace chronavia {

// The platform's bitmap, and its pixel at (x, y) as a colour value (red in the low byte).

namespace {

constexpr LocalTime kPinned{2005, 3, 7, 10, 8, 30, 500};
constexpr TColor kGray = 0x808080;

class FacePixelsTest : public testing::Test {
 protected:
  FacePixelsTest() : bitmap(MakeBitmap(1920, 1080)), canvas(*bitmap) {
    SetDefaultOptions(options);
    state = DefaultLayout(1920, 1080);
    DrawAnalogFrame(canvas, options, state, texts, kPinned);
  }

  TColor At(Point p) const { return PixelOf(*bitmap, p.X, p.Y); }

  // The hand colour at 30 %, 50 % and 70 % of the way from the centre to the tip.
  void ExpectHand(std::int32_t diameter, long double value, TColor color) {
    const Point tip = DialPoint(diameter, 960, 540, value);
    for (const double share : {0.3, 0.5, 0.7}) {
      const Point along{static_cast<std::int32_t>(std::lround(960 + (tip.X - 960) * share)),
                        static_cast<std::int32_t>(std::lround(540 + (tip.Y - 540) * share))};
      EXPECT_EQ(At(along), color) << "at " << along.X << "," << along.Y;
    }
  }

  Toption options;
  SaverState state;
  FixedClock clock{kPinned};
  ClockTexts texts{clock};
  std::unique_ptr<CanvasSurface> bitmap;
  TCanvas canvas;
};

TEST_F(FacePixelsTest, BackgroundIsBlack) {
  for (const Point p : {Point{0, 0}, Point{1919, 0}, Point{0, 1079}, Point{1919, 1079},
                        Point{200, 540}, Point{1700, 300}, Point{1200, 700}}) {
    EXPECT_EQ(At(p), clBlack) << p.X << "," << p.Y;
  }
}

TEST_F(FacePixelsTest, DotCentresInTheirColours) {
  for (int i = 1; i <= 60; ++i) {
    const Point centre = DialPoint(1000, 960, 540, i);
    // Skip the dots that the hands cross at this time.
    if (i == 30 || i == 51 || i == 8 || i == 9) continue;
    EXPECT_EQ(At(centre), kGray) << "dot " << i;
  }
}

TEST_F(FacePixelsTest, HandsInTheirColoursAlongTheirLines) {
  ExpectHand(653, HourHandValue(kPinned, false), options.HourHandColor);
  ExpectHand(882, MinuteHandValue(kPinned, false), options.MinuteHandColor);
  ExpectHand(980, 30, options.SecondHandColor);
}

TEST_F(FacePixelsTest, CentreDotCoversTheCentre) {
  for (const Point p :
       {Point{960, 540}, Point{957, 540}, Point{963, 540}, Point{960, 537}, Point{960, 543}}) {
    EXPECT_EQ(At(p), kGray) << p.X << "," << p.Y;
  }
}

}  // namespace
}  // namespace chronavia

namespace chronavia {
namespace {

// The digital face on the real bitmap: the time fills its share of the width and no more.
TEST(DigitalPixelsTest, TimeIsCentredAndWithinOneSizeOfTheLimit) {
  Toption options;
  SetDefaultOptions(options);
  UseDigitalFace(options);
  SaverState state = DefaultLayout(1024, 768);
  FixedClock clock{kPinned};
  ClockTexts texts{clock};
  const std::unique_ptr<CanvasSurface> bitmap = MakeBitmap(1024, 768);
  TCanvas canvas(*bitmap);
  DrawDigitalFrame(canvas, options, state, texts, kPinned);

  const std::string time = texts.TimeText();
  const std::int32_t size = canvas.Font().Size;
  const std::int32_t height = canvas.TextHeight(time);
  EXPECT_LT(canvas.TextWidth(time), 800);
  canvas.SetFontSize(size + 1);
  EXPECT_GE(canvas.TextWidth(time), 800) << "size " << size;

  // The inked columns of the time's row.
  std::int32_t left = 1024, right = -1;
  for (std::int32_t y = 384 - height / 2; y < 384 + height / 2; ++y) {
    for (std::int32_t x = 0; x < 1024; ++x) {
      if (PixelOf(*bitmap, x, y) != clBlack) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LT(left, right);
  EXPECT_LT(right - left, 800);
  EXPECT_GT(right - left, 600);
  EXPECT_NEAR((left + right) / 2.0, 512, 12);
}

}  // namespace
}  // namespace chronavia
