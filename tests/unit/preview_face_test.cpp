/*
 * Draws the preview clock into a recorder and compares the calls, their order and their pens with
 * figures worked out by hand. Draw empties the record and calls DrawClock, so the calls of one
 * frame are left to read. A frame is 17 calls: the clear, twelve dots, three hands and the centre.
 * The canvas outlives a frame and its pen carries over, so a test of a first frame needs a fresh
 * Drawing.
 */
#include "preview/preview_face.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "clock/dial.h"
#include "recording_surface.h"

namespace chronavia {
namespace {

// This is 10:08:30.500. The half second counts in the hour and minute hands but not in the second
// hand.
constexpr LocalTime kTenPastEight{2005, 3, 7, 10, 8, 30, 500};

struct Drawing {
  RecordingSurface surface;
  TCanvas canvas{surface};
  void Draw(std::int32_t width, std::int32_t height, LocalTime time = kTenPastEight) {
    surface.calls.clear();
    DrawClock(canvas, width, height, time);
  }
  std::vector<DrawCall> Lines() const { return surface.Of(DrawCall::kLine); }
};

TEST(DrawClockTest, SmallPreviewPane) {
  Drawing drawing;
  drawing.Draw(152, 112);
  const auto& calls = drawing.surface.calls;
  ASSERT_EQ(calls.size(), 1u + 12 + 3 + 1);

  EXPECT_EQ(std::make_tuple(calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2),
            std::make_tuple(0, 0, 152, 112));
  EXPECT_EQ(calls[0].fill.Color, clBlack);
  EXPECT_EQ(calls[0].pen.Color, clBlack);

  for (int n = 1; n <= 12; ++n) {
    // DialPoint takes a diameter, the centre and a position in minutes, so n = 12 is position 60,
    // the top. The diameter is the shorter side less 20: 112 - 20 = 92.
    const Point at = DialPoint(92, 76, 56, 5 * n);
    const DrawCall& dot = calls[static_cast<std::size_t>(n)];
    EXPECT_EQ(std::make_tuple(dot.kind, dot.x1, dot.y1, dot.x2, dot.y2),
              std::make_tuple(DrawCall::kEllipse, at.X - 2, at.Y - 2, at.X + 2, at.Y + 2))
        << n;
    EXPECT_EQ(dot.fill.Color, clGray);
    EXPECT_EQ(dot.pen.Color, clGray);
  }

  const auto lines = drawing.Lines();
  // The hour hand creeps: 30.5 s is 0.508 min, 8.508 min is 0.142 h, and 10.142 times 5 is
  // position 50.71.
  const Point hour = DialPoint(59, 76, 56, ((30.5L / 60 + 8) / 60 + 10) * 5);
  const Point minute = DialPoint(80, 76, 56, 30.5L / 60 + 8);
  const Point second = DialPoint(89, 76, 56, 30);
  const Point tips[] = {hour, minute, second};
  const TColor colours[] = {clBlue, clGreen, clRed};
  const std::int32_t widths[] = {4, 3, 2};
  for (std::size_t h = 0; h < 3; ++h) {
    EXPECT_EQ(std::make_tuple(lines[h].x1, lines[h].y1, lines[h].x2, lines[h].y2),
              std::make_tuple(76, 56, tips[h].X, tips[h].Y))
        << h;
    EXPECT_EQ(lines[h].pen.Color, colours[h]);
    EXPECT_EQ(lines[h].pen.Width, widths[h]);
  }

  const DrawCall& centre = calls.back();
  EXPECT_EQ(std::make_tuple(centre.x1, centre.y1, centre.x2, centre.y2),
            std::make_tuple(74, 54, 79, 59));
  EXPECT_EQ(centre.pen.Width, 2);  // left by the second hand
}

// The figures agree with a second hand of d - 3, a minute hand of 0.9 times that and an hour hand
// of about two thirds of it: d 80 gives 77, 69.3 and 51.3.
TEST(DrawClockTest, HandDiametersFollowTheShorterSide) {
  struct Case {
    std::int32_t width, height, centreX, hour, minute, second;
  };
  // 100 x 100: d 80, hands 51, 69, 77. 38 x 60: d 18, hands 10, 14 (13.5 to even), 15.
  // An odd width of 151 puts the centre at 75.
  for (const Case& c : {Case{100, 100, 50, 51, 69, 77}, Case{38, 60, 19, 10, 14, 15},
                        Case{151, 112, 75, 59, 80, 89}}) {
    Drawing drawing;
    drawing.Draw(c.width, c.height, {2005, 3, 7, 0, 0, 0, 0});  // all hands straight up
    const auto lines = drawing.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const std::int32_t centreY = c.height / 2;
    EXPECT_EQ(lines[0].x1, c.centreX);
    // A hand straight up ends half its diameter above the centre, rounded down: 51 gives 25.
    EXPECT_EQ(centreY - lines[0].y2, c.hour / 2) << c.width << "x" << c.height;
    EXPECT_EQ(centreY - lines[1].y2, c.minute / 2) << c.width << "x" << c.height;
    EXPECT_EQ(centreY - lines[2].y2, c.second / 2) << c.width << "x" << c.height;
  }
}

TEST(DrawClockTest, ClearAndDotsKeepThePenWidthOfTheLastDrawing) {
  Drawing drawing;
  drawing.Draw(152, 112);
  EXPECT_EQ(drawing.surface.calls[0].pen.Width, 1);  // new bitmap
  EXPECT_EQ(drawing.surface.calls[1].pen.Width, 1);
  drawing.Draw(152, 112);
  EXPECT_EQ(drawing.surface.calls[0].pen.Width, 2);  // left by the second hand
  EXPECT_EQ(drawing.surface.calls[1].pen.Width, 2);
}

TEST(DrawClockTest, MidnightAndNoonPointStraightUp) {
  for (const std::uint16_t hour : {0, 12}) {
    Drawing drawing;
    drawing.Draw(100, 100, {2005, 3, 7, hour, 0, 0, 0});
    for (const DrawCall& line : drawing.Lines()) EXPECT_EQ(line.x2, 50);
  }
}

// The side less 20 is negative for 0 and 1, and 23 leaves a second hand of 23 - 20 - 3 = 0; the
// full 17 calls come all the same.
TEST(DrawClockTest, TinyAndEmptyImagesDrawWithoutFailing) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{23, 23}}) {
    Drawing drawing;
    drawing.Draw(width, height);
    EXPECT_EQ(drawing.surface.calls.size(), 17u);
  }
}

}  // namespace
}  // namespace chronavia
