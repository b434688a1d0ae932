#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QRgb>
#include <gtest/gtest.h>

#include <random>

#include "platform/qt/round_line.h"

namespace chronavia::qt {
namespace {

constexpr QRgb kYellow = 0xffffff00;

// A background that differs from pixel to pixel, so that every blend shows.
QImage Background() {
  QImage image(97, 61, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 4, (x + y) % 256));
  }
  return image;
}

struct LineCase {
  const char* name;
  QPoint from, to;
  int width;
};

class RoundLineTest : public testing::TestWithParam<LineCase> {};

// The saver redraws a line inside changed tiles only; the pieces must add up to the line.
TEST_P(RoundLineTest, DrawnInPiecesEqualsDrawnWhole) {
  const LineCase& line = GetParam();
  QImage whole = Background();
  DrawRoundLine(whole, {}, line.from, line.to, line.width, kYellow);

  for (const int tile : {1, 7, 32}) {
    QImage pieces = Background();
    for (int top = 0; top < pieces.height(); top += tile) {
      for (int left = 0; left < pieces.width(); left += tile) {
        DrawRoundLine(pieces, QRegion(left, top, tile, tile), line.from, line.to, line.width,
                      kYellow);
      }
    }
    EXPECT_EQ(pieces, whole) << "tiles of " << tile;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RoundLineTest,
                         testing::Values(LineCase{"Horizontal", {10, 20}, {80, 20}, 7},
                                         LineCase{"Vertical", {48, 3}, {48, 57}, 5},
                                         LineCase{"Slanted", {5, 55}, {90, 8}, 3},
                                         LineCase{"Steep", {40, 2}, {47, 58}, 2},
                                         LineCase{"OnePoint", {30, 30}, {30, 30}, 9},
                                         LineCase{"BeyondTheEdges", {-20, -5}, {120, 70}, 7}),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           return info.param.name;
                         });

// Drawn pixel by pixel, each pixel's share is worked out alone; drawn whole, the fully covered
// middle of each row is filled as one run. Lines at many angles and widths must agree.
TEST(RoundLineRunsTest, WholeRowsEqualPixelByPixel) {
  std::mt19937 random(27);
  std::uniform_int_distribution<int> x(-10, 106), y(-10, 70), width(1, 14);
  for (int i = 0; i < 60; ++i) {
    const QPoint from(x(random), y(random)), to(x(random), y(random));
    const int lineWidth = width(random);
    QImage whole = Background();
    DrawRoundLine(whole, {}, from, to, lineWidth, kYellow);
    QImage pixels = Background();
    for (int top = 0; top < pixels.height(); ++top) {
      for (int left = 0; left < pixels.width(); ++left) {
        DrawRoundLine(pixels, QRegion(left, top, 1, 1), from, to, lineWidth, kYellow);
      }
    }
    ASSERT_EQ(pixels, whole) << "from " << from.x() << "," << from.y() << " to " << to.x() << ","
                             << to.y() << " width " << lineWidth;
  }
}

TEST(RoundLineShapeTest, FullWidthAlongTheLineAndRoundEnds) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::black);
  DrawRoundLine(image, {}, {10, 20}, {40, 20}, 7, kYellow);

  // Seven rows wide, in the pen's colour; nothing beyond.
  for (int y = 17; y <= 23; ++y) EXPECT_EQ(image.pixel(25, y), kYellow) << y;
  EXPECT_EQ(image.pixel(25, 16), 0xff000000);
  EXPECT_EQ(image.pixel(25, 24), 0xff000000);
  // Each end reaches half the width beyond its point, round: the corners stay black.
  EXPECT_EQ(image.pixel(7, 20), kYellow);
  EXPECT_EQ(image.pixel(43, 20), kYellow);
  EXPECT_EQ(image.pixel(44, 20), 0xff000000);
  EXPECT_EQ(image.pixel(43, 23), 0xff000000);
  EXPECT_EQ(image.pixel(7, 17), 0xff000000);
}

TEST(RoundLineShapeTest, EdgePixelsBlendByTheirShare) {
  QImage image(30, 30, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Width 2: the rows one pixel off the line are half covered.
  DrawRoundLine(image, {}, {5, 15}, {25, 15}, 2, kYellow);
  EXPECT_EQ(image.pixel(15, 15), kYellow);
  EXPECT_EQ(image.pixel(15, 14), qRgb(128, 128, 0));
  EXPECT_EQ(image.pixel(15, 16), qRgb(128, 128, 0));
  EXPECT_EQ(image.pixel(15, 13), 0xff000000);
}

}  // namespace
}  // namespace chronavia::qt
