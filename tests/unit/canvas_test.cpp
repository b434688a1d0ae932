#include "draw/canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <tuple>
#include <utility>

#include "draw/image.h"
#include "recording_surface.h"

namespace chronavia {
namespace {

class CanvasTest : public testing::Test {
 protected:
  RecordingSurface surface;
  TCanvas canvas{surface};
};

TEST_F(CanvasTest, ClearBrushTurnsWhiteAndColouringMakesItSolid) {
  canvas.SetBrushColor(0x112233);
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  EXPECT_EQ(canvas.Brush().Color, clWhite);
  canvas.Rectangle(0, 0, 4, 4);
  EXPECT_FALSE(surface.calls.back().fill.Visible);

  // Setting a colour alone ends the clear style; no call to SetBrushStyle is needed.
  canvas.SetBrushColor(0x445566);
  EXPECT_EQ(canvas.Brush().Style, TBrushStyle::bsSolid);
  canvas.Ellipse(0, 0, 4, 4);
  EXPECT_TRUE(surface.calls.back().fill.Visible);
  EXPECT_EQ(surface.calls.back().fill.Color, 0x445566u);
}

TEST_F(CanvasTest, TextOpaqueOnSolidBrushTransparentOnClear) {
  canvas.SetBrushColor(clBlack);
  canvas.TextOut(1, 2, "a");
  ASSERT_TRUE(surface.calls.back().background);
  EXPECT_EQ(*surface.calls.back().background, clBlack);
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.TextOut(1, 2, "a");
  EXPECT_FALSE(surface.calls.back().background);
}

TEST_F(CanvasTest, FaceNamesKeepWhenEmptyAndAreCutAt31Characters) {
  canvas.SetFontName("Liberation Serif");
  canvas.SetFontName("");
  EXPECT_EQ(canvas.Font().Name, "Liberation Serif");
  canvas.SetFontName("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
  EXPECT_EQ(canvas.Font().Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  // The literal is split because B, C, D, E and F are hex digits and would be read as part of the
  // escape. The first letter takes two bytes, so the 31 characters kept are 32 bytes.
  canvas.SetFontName(
      "\xC3\x9C"
      "BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");  // counted in characters
  EXPECT_EQ(canvas.Font().Name,
            "\xC3\x9C"
            "BCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

TEST_F(CanvasTest, FontSizeInPointsAtTheScreensResolution) {
  // Points are 1/72 inch: 18 * 96 / 72 = 24. A negative size keeps its sign.
  EXPECT_EQ(FontPixelHeight(18, 96), 24);
  EXPECT_EQ(FontPixelHeight(8, 96), 11);  // 10.67
  EXPECT_EQ(FontPixelHeight(9, 96), 12);  // 12.0
  EXPECT_EQ(FontPixelHeight(3, 108), 5);  // 4.5 rounds away from zero
  EXPECT_EQ(FontPixelHeight(18, 120), 30);
  EXPECT_EQ(FontPixelHeight(-18, 96), -24);
  canvas.SetFontSize(18);
  EXPECT_EQ(canvas.TextHeight("x"), 24 + 24 / 5);
}

TEST_F(CanvasTest, LinesRunFromThePenPosition) {
  canvas.SetPenWidth(3);
  canvas.MoveTo(10, 20);
  canvas.LineTo(30, 40);
  // Starts where the line before ended, at (30, 40), without another MoveTo.
  canvas.LineTo(50, 60);
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(std::make_tuple(surface.calls[1].x1, surface.calls[1].y1, surface.calls[1].x2,
                            surface.calls[1].y2),
            std::make_tuple(30, 40, 50, 60));
  EXPECT_EQ(surface.calls[1].pen.Width, 3);
}

TEST(ImageTest, BitmapMadeAtTheFirstDrawingAndAnewForEachNewSize) {
  RecordingBitmaps bitmaps;
  ImageOf<RecordingBitmaps> image(bitmaps);
  EXPECT_EQ(image.Bitmap(), nullptr);
  TCanvas& first = image.Canvas(640, 480);
  first.SetFontName("Arial");
  first.SetPenWidth(2);
  EXPECT_EQ(&image.Canvas(640, 480), &first);
  ASSERT_EQ(bitmaps.made.size(), 1u);

  // Wider only, then taller only: each a bitmap of its own size, drawn with the same canvas.
  for (const auto& [width, height] : {std::pair{800, 480}, std::pair{800, 600}}) {
    TCanvas& canvas = image.Canvas(width, height);
    EXPECT_EQ(&canvas, &first);
    EXPECT_EQ(image.Bitmap(), bitmaps.made.back());
    EXPECT_EQ(image.Bitmap()->Width(), width);
    EXPECT_EQ(image.Bitmap()->Height(), height);
    EXPECT_EQ(&canvas.Surface(), image.Bitmap());
    EXPECT_EQ(canvas.Font().Name, "Arial");  // the canvas's state goes with it
    EXPECT_EQ(canvas.Pen().Width, 2);
  }
  EXPECT_EQ(bitmaps.made.size(), 3u);

  // A new resolution: a new bitmap at the next drawing, of the same size, the state kept.
  image.Renew();
  EXPECT_EQ(bitmaps.made.size(), 3u);
  TCanvas& renewed = image.Canvas(800, 600);
  EXPECT_EQ(bitmaps.made.size(), 4u);
  EXPECT_EQ(&renewed.Surface(), image.Bitmap());
  EXPECT_EQ(renewed.Font().Name, "Arial");
  EXPECT_EQ(image.BitmapsMade(), 4u);
  image.Canvas(800, 600);
  EXPECT_EQ(bitmaps.made.size(), 4u);

  // Another resolution: a new bitmap at it; the same one again: none.
  image.UseResolution(144);
  image.UseResolution(144);
  EXPECT_EQ(image.Canvas(800, 600).Surface().PixelsPerInch(), 144);
  image.UseResolution(144);
  image.Canvas(800, 600);
  EXPECT_EQ(bitmaps.made.size(), 5u);
}

// A bitmap that could not be had (here: none of that size) is not asked for again at every
// drawing, and one that fails to be made leaves no canvas on the bitmap dropped for it.
class FailingBitmaps final {
 public:
  int made = 0;
  std::unique_ptr<RecordingSurface> Create(std::int32_t width, std::int32_t height) {
    ++made;
    if (width > 4096) throw std::bad_alloc();
    // What a platform gives when the memory is not there: an empty bitmap.
    return std::make_unique<RecordingSurface>(width > 2048 ? 0 : width, width > 2048 ? 0 : height);
  }
};

TEST(ImageTest, ABitmapThatCannotBeHadIsNotAskedForAgainAndAFailureLeavesNone) {
  FailingBitmaps bitmaps;
  ImageOf<FailingBitmaps> image(bitmaps);
  image.Canvas(3000, 2000);
  image.Canvas(3000, 2000);
  EXPECT_EQ(bitmaps.made, 1);
  EXPECT_THROW(image.Canvas(5000, 2000), std::bad_alloc);
  EXPECT_EQ(image.Bitmap(), nullptr);
  TCanvas& canvas = image.Canvas(640, 480);  // a fresh canvas on a fresh bitmap
  EXPECT_EQ(&canvas.Surface(), image.Bitmap());
  EXPECT_EQ(image.Bitmap()->Width(), 640);
}

}  // namespace
}  // namespace chronavia
