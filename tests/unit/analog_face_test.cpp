/*
 * Draws analog clock frames through a TCanvas onto a recording surface and checks the recorded
 * calls. The fixture prepares options, state and texts for a Full HD image; a test alters what it
 * needs, calls Draw and then reads surface.calls, by position or by kind. Positions work because a
 * default frame draws in a set order: clear, dots, numbers, date lines, hands, centre dot. Canvas
 * and state last for one test, so a second Draw in it meets what the first left behind.
 */
#include "saver/analog_face.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "clock/dial.h"
#include "clock/face_parts.h"
#include "draw/canvas.h"
#include "fixed_clock.h"
#include "recording_surface.h"
#include "saver/margin.h"

namespace chronavia {
namespace {

constexpr TColor kGray = 0x808080;

// The defaults on a 1920 x 1080 image, as activation leaves them.
class AnalogFaceTest : public testing::Test {
 protected:
  AnalogFaceTest() {
    SetDefaultOptions(options);
    state.ImageWidth = 1920;
    state.ImageHeight = 1080;
    state.CentreX = 960;
    state.CentreY = 540;
    // Needs the default options already set, since it reads the size percentage from them. The
    // margin that results gives a dial 1000 pixels across on this image.
    state.Margin = ComputeMargin(options.AnalogSizePercent, 1040);
    state.BigDot = options.BigDotSize;
    state.SmallDot = options.SmallDotSize;
    state.CentreDot = options.CentreSize;
    texts.SetLocale(
        {{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}, ":"});
  }

  void Draw(LocalTime time) {
    // Puts the clock on the time the frame is drawn for, so that texts, which is built on this
    // clock, and the hands agree on the moment.
    clock.Set(time);
    DrawAnalogFrame(canvas, options, state, texts, time);
  }

  Toption options;
  SaverState state;
  FixedClock clock{LocalTime{2005, 3, 7, 10, 8, 30, 500}};
  ClockTexts texts{clock};
  RecordingSurface surface;
  // Members are initialised in the order of declaration, so canvas must stay below surface, and
  // texts below clock.
  TCanvas canvas{surface};
};

double Distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

TEST_F(AnalogFaceTest, DefaultFrameOnFullHd) {
  Draw({2005, 3, 7, 10, 8, 30, 500});
  const auto& calls = surface.calls;
  // 79 calls: 0 is the clear, 1 to 60 the dots, 61 to 72 the numbers, 73 and 74 the date lines, 75
  // to 77 the hands, 78 the centre dot. Another count ends the test here, before a fixed index
  // could run past the end.
  ASSERT_EQ(calls.size(), 1u + 60 + 12 + 2 + 3 + 1);
  EXPECT_EQ(state.Diameter, 1000);

  // The clear: the whole image, black on black, with a 1-pixel pen.
  const DrawCall& clear = calls[0];
  EXPECT_EQ(clear.kind, DrawCall::kRectangle);
  EXPECT_EQ(std::make_tuple(clear.x1, clear.y1, clear.x2, clear.y2),
            std::make_tuple(0, 0, 1920, 1080));
  EXPECT_EQ(clear.pen.Color, clBlack);
  EXPECT_EQ(clear.pen.Width, 1);
  EXPECT_TRUE(clear.fill.Visible);
  EXPECT_EQ(clear.fill.Color, clBlack);

  // 60 dots on radius 500, five-minute dots of 9 pixels, the others of 3; gray filled.
  for (int i = 1; i <= 60; ++i) {
    const DrawCall& dot = calls[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    ASSERT_EQ(dot.kind, DrawCall::kEllipse);
    const std::int32_t size = i % 5 == 0 ? 9 : 3;
    const Point at = DialPoint(1000, 960, 540, i);
    // The division drops the half: a 9-pixel dot starts 4 before its point and ends 5 after it, a
    // 3-pixel dot 1 before and 2 after.
    EXPECT_EQ(dot.x1, at.X - size / 2);
    EXPECT_EQ(dot.y1, at.Y - size / 2);
    EXPECT_EQ(dot.x2 - dot.x1, size);
    EXPECT_EQ(dot.y2 - dot.y1, size);
    // Rounding to whole pixels moves each coordinate by up to 0.5, so the point may lie up to the
    // root of 0.5, about 0.707, off the circle.
    EXPECT_NEAR(Distance(960, 540, at.X, at.Y), 500, 0.71);
    EXPECT_EQ(dot.pen.Color, kGray);
    EXPECT_EQ(dot.pen.Width, 1);
    EXPECT_EQ(dot.fill.Color, kGray);
    EXPECT_TRUE(dot.fill.Visible);
  }
  EXPECT_EQ(std::tie(calls[60].x1, calls[60].y1), std::make_tuple(956, 36));  // 12 o'clock

  // Numbers centred on radius 525: bold 18 pt (24 px at 96 dpi), transparent, gray.
  for (int n = 1; n <= 12; ++n) {
    const DrawCall& number = calls[static_cast<std::size_t>(60 + n)];
    SCOPED_TRACE(n);
    ASSERT_EQ(number.kind, DrawCall::kText);
    EXPECT_EQ(number.text, std::to_string(n));
    EXPECT_EQ(number.font.Name, "Times New Roman");
    EXPECT_EQ(number.font.PixelHeight, 24);
    EXPECT_TRUE(number.font.Bold);
    EXPECT_EQ(number.font.Color, kGray);
    EXPECT_FALSE(number.background);
    const Point at = DialPoint(1050, 960, 540, 5 * n);
    // Measuring raises a counter but records no call, so the positions still hold. A "12" measures
    // 24 by 28 and so starts 12 left of its point and 14 above it.
    const TextExtent extent = surface.MeasureText(number.font, number.text);
    EXPECT_EQ(number.x1, at.X - extent.Width / 2);
    EXPECT_EQ(number.y1, at.Y - extent.Height / 2);
  }

  // Weekday and date lines on the quarter and three-quarter lines, bold left by the numbers.
  const DrawCall& weekday = calls[73];
  const DrawCall& date = calls[74];
  EXPECT_EQ(weekday.text, "Montag");
  EXPECT_EQ(date.text, "07.03.2005   (KW 10)");
  for (const DrawCall* line : {&weekday, &date}) {
    EXPECT_TRUE(line->font.Bold);
    EXPECT_EQ(line->font.PixelHeight, 24);
    EXPECT_FALSE(line->background);
  }
  const std::int32_t lineHeight = 24 + 24 / 5;
  // Six characters of 12 pixels make 72, so the weekday starts at x = 924; the 20 characters of
  // the date start at 840. With a line height of 28 the tops are 256 and 796.
  EXPECT_EQ(weekday.x1, 960 - 6 * 12 / 2);
  EXPECT_EQ(weekday.y1, 270 - lineHeight / 2);
  EXPECT_EQ(date.x1, 960 - 20 * 12 / 2);
  EXPECT_EQ(date.y1, 810 - lineHeight / 2);

  // Hands from the centre: diameters 653, 882, 980.
  struct Hand {
    std::int32_t diameter;
    long double value;
    TColor color;
    std::int32_t width;
  };
  // At 30.5 seconds the second hand still stands on 30, while the minute hand has already moved
  // 30.5 / 60 past 8: by default only the second hand jumps.
  const Hand hands[] = {{653, HourHandValue({0, 0, 0, 10, 8, 30, 500}, false), 0x008000, 7},
                        {882, (30.5L / 60 + 8), 0xFF0000, 5},
                        {980, 30, 0x0000FF, 3}};
  for (std::size_t h = 0; h < 3; ++h) {
    const DrawCall& line = calls[75 + h];
    SCOPED_TRACE(h);
    ASSERT_EQ(line.kind, DrawCall::kLine);
    const Point tip = DialPoint(hands[h].diameter, 960, 540, hands[h].value);
    EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2),
              std::tie(state.CentreX, state.CentreY, tip.X, tip.Y));
    EXPECT_EQ(line.pen.Color, hands[h].color);
    EXPECT_EQ(line.pen.Width, hands[h].width);
  }
  EXPECT_NEAR(Distance(960, 540, calls[75].x2, calls[75].y2), 326, 0.71);
  EXPECT_NEAR(Distance(960, 540, calls[76].x2, calls[76].y2), 441, 0.71);
  EXPECT_NEAR(Distance(960, 540, calls[77].x2, calls[77].y2), 490, 0.71);

  // The centre dot: 11 pixels, 1-pixel gray pen, solid gray.
  const DrawCall& centre = calls[78];
  EXPECT_EQ(centre.kind, DrawCall::kEllipse);
  EXPECT_EQ(std::tie(centre.x1, centre.y1, centre.x2, centre.y2),
            std::make_tuple(955, 535, 966, 546));
  EXPECT_EQ(centre.pen.Width, 1);
  EXPECT_EQ(centre.pen.Color, kGray);
  EXPECT_EQ(centre.fill.Color, kGray);
  EXPECT_TRUE(centre.fill.Visible);
  EXPECT_EQ(state.LastSecond, 30);
  EXPECT_EQ(state.LastMinute, 8);
}

TEST_F(AnalogFaceTest, HandValues) {
  const LocalTime halfPastThree{2005, 3, 7, 3, 30, 0, 0};
  // Values count in minute marks: half past three is 3 * 5 + 30 / 12 = 17.5. With true the hand
  // waits on its last full step, here 15. These fractions are exact in binary, so plain equality
  // is enough.
  EXPECT_EQ(HourHandValue(halfPastThree, false), 17.5L);
  EXPECT_EQ(HourHandValue(halfPastThree, true), 15.0L);
  EXPECT_EQ(HourHandValue({2005, 3, 7, 13, 0, 0, 0}, false),
            HourHandValue({2005, 3, 7, 1, 0, 0, 0}, false));
  EXPECT_EQ(MinuteHandValue({2005, 3, 7, 3, 30, 30, 0}, false), 30.5L);
  EXPECT_EQ(MinuteHandValue({2005, 3, 7, 3, 30, 30, 0}, true), 30.0L);
  EXPECT_EQ(SecondHandValue({2005, 3, 7, 3, 30, 30, 250}, false), 30.25L);
  EXPECT_EQ(SecondHandValue({2005, 3, 7, 3, 30, 30, 250}, true), 30.0L);
}

TEST_F(AnalogFaceTest, HandDiametersRoundHalvesToEven) {
  // Diameter - 20 = 15: minute hand 13.5 gives 14; 25: 22.5 gives 22.
  state.Margin = 0;
  for (const auto& [side, minuteDiameter] : {std::pair{35, 14}, std::pair{45, 22}}) {
    // Only the height changes; CentreY stays 540, so the hands are still measured from there.
    state.ImageHeight = side;
    surface.calls.clear();
    Draw({2005, 3, 7, 0, 0, 0, 0});  // every hand straight up
    const auto lines = surface.Of(DrawCall::kLine);
    ASSERT_EQ(lines.size(), 3u);
    // A hand straight up ends half its diameter above the centre: 7 pixels for 14, 11 for 22.
    EXPECT_EQ(540 - lines[1].y2, minuteDiameter / 2) << "side " << side;
  }
}

TEST_F(AnalogFaceTest, EvenDotsReachOnePixelFurtherLeftAndUp) {
  state.BigDot = 4;
  Draw({2005, 3, 7, 0, 0, 1, 0});
  // The dot for 12 o'clock is the last of the 60. Its point is (960, 40), and 4 / 2 = 2 puts the
  // box from 958 to 962.
  const DrawCall& top = surface.calls[60];
  EXPECT_EQ(std::tie(top.x1, top.y1, top.x2, top.y2), std::make_tuple(958, 38, 962, 42));
}

TEST_F(AnalogFaceTest, DateLinesStandOnNoBackgroundWithoutNumbers) {
  // The last dot's solid brush would put each line on a box of the text's own grey.
  options.Display.ShowNumbers = false;
  Draw({2005, 3, 7, 0, 0, 1, 0});
  // Without numbers the two date lines are the only text in the frame.
  const auto texts = surface.Of(DrawCall::kText);
  ASSERT_EQ(texts.size(), 2u);
  for (const DrawCall& line : texts) {
    EXPECT_FALSE(line.background);
    EXPECT_FALSE(line.font.Bold);  // regular on a new canvas
  }
}

TEST_F(AnalogFaceTest, NoSecondHandNoDateWhenSwitchedOff) {
  options.Display.ShowSecondHand = false;
  options.Display.ShowDate = false;
  Draw({2005, 3, 7, 0, 0, 1, 0});
  // The hour and minute hands remain, and the 12 numbers are the only text left.
  EXPECT_EQ(surface.Of(DrawCall::kLine).size(), 2u);
  EXPECT_EQ(surface.Of(DrawCall::kText).size(), 12u);
}

TEST_F(AnalogFaceTest, LaterFramesKeepThePenAndFontOfTheLastOne) {
  Draw({2005, 3, 7, 0, 0, 1, 0});
  // Drops the first frame's record but not the canvas settings, so call 0 below is the second
  // frame's clear.
  surface.calls.clear();
  options.Display.ShowNumbers = false;
  Draw({2005, 3, 7, 0, 0, 2, 0});
  EXPECT_EQ(surface.calls[0].pen.Width, 1);
  EXPECT_TRUE(surface.Of(DrawCall::kText)[0].font.Bold);  // bold from the numbers before
}

}  // namespace
}  // namespace chronavia
