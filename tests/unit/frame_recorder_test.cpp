#include "saver/frame_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "recording_surface.h"

namespace chronavia {
namespace {

constexpr std::int32_t T = TileGrid::kTile;

// A face of a background, a dot far from the centre, a text and a hand from the centre.
struct Face {
  Point tip{300, 100};
  std::string text = "Montag";
  std::int32_t dotX = 20;
};

class FrameRecorderTest : public testing::Test {
 protected:
  std::vector<TRect> Frame(const Face& face) {
    recorder.Begin(bitmap);
    canvas.SetSurface(recorder);
    canvas.SetPenWidth(1);
    canvas.SetBrushColor(clBlack);
    canvas.Rectangle(0, 0, 640, 480);
    canvas.SetBrushColor(clGray);
    canvas.Ellipse(face.dotX, 20, face.dotX + 9, 29);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.TextOut(300, 400, face.text);
    canvas.SetPenWidth(3);
    canvas.MoveTo(320, 240);
    canvas.LineTo(face.tip.X, face.tip.Y);
    canvas.SetSurface(bitmap);
    bitmap.calls.clear();
    bitmap.clips.clear();
    return recorder.Finish();
  }

  std::vector<DrawCall::Kind> Drawn() const {
    std::vector<DrawCall::Kind> kinds;
    for (const DrawCall& call : bitmap.calls) kinds.push_back(call.kind);
    return kinds;
  }

  static bool Covers(const std::vector<TRect>& parts, std::int32_t x, std::int32_t y) {
    for (const TRect& part : parts) {
      if (x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom) return true;
    }
    return false;
  }

  RecordingSurface bitmap{640, 480};
  TCanvas canvas{bitmap};
  FrameRecorder recorder;
};

TEST_F(FrameRecorderTest, FirstFrameIsDrawnWholeThenNothingWhileNothingDiffers) {
  EXPECT_EQ(Frame({}), (std::vector<TRect>{{0, 0, 640, 480}}));
  EXPECT_EQ(Drawn(), (std::vector<DrawCall::Kind>{DrawCall::kRectangle, DrawCall::kEllipse,
                                                  DrawCall::kText, DrawCall::kLine}));
  EXPECT_TRUE(bitmap.clips.empty());  // whole: nothing to limit
  EXPECT_TRUE(Frame({}).empty());
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(FrameRecorderTest, AMovedHandRedrawsWhereItWasAndIsAndWhatLiesThere) {
  Frame({});
  const std::vector<TRect> parts = Frame({.tip = {500, 240}});
  // Along both hands, the centre included; not the far dot or the text.
  for (const Point point :
       {Point{320, 240}, Point{310, 170}, Point{300, 100}, Point{410, 240}, Point{500, 240}}) {
    EXPECT_TRUE(Covers(parts, point.X, point.Y)) << point.X << "," << point.Y;
  }
  EXPECT_FALSE(Covers(parts, 24, 24));
  EXPECT_FALSE(Covers(parts, 320, 410));
  // A slanted hand marks the tiles it crosses, not its whole bounding box.
  EXPECT_FALSE(Covers(parts, 300 + 2 * T, 240 - 2 * T - 10));
  // The background and the new hand are drawn, limited to those parts; the dot and the text
  // lie elsewhere and are left as they are.
  EXPECT_EQ(Drawn(), (std::vector<DrawCall::Kind>{DrawCall::kRectangle, DrawCall::kLine}));
  EXPECT_EQ(bitmap.calls.back().x2, 500);
  ASSERT_EQ(bitmap.clips.size(), 2u);
  EXPECT_EQ(bitmap.clips[0], parts);
  EXPECT_TRUE(bitmap.clips[1].empty());  // and lifted again
}

TEST_F(FrameRecorderTest, AChangedTextOrFigureMarksItsOldAndNewPlace) {
  Frame({});
  const std::vector<TRect> text = Frame({.text = "Dienstag"});
  EXPECT_TRUE(Covers(text, 300, 400));
  EXPECT_FALSE(Covers(text, 24, 24));
  const std::vector<TRect> dot = Frame({.text = "Dienstag", .dotX = 200});
  EXPECT_TRUE(Covers(dot, 24, 24));
  EXPECT_TRUE(Covers(dot, 204, 24));
  EXPECT_FALSE(Covers(dot, 300, 400));
}

TEST_F(FrameRecorderTest, ANewLayoutBitmapOrShapeOfFrameIsDrawnWhole) {
  const std::vector<TRect> whole{{0, 0, 640, 480}};
  Frame({});
  recorder.Forget();
  EXPECT_EQ(Frame({}), whole);
  RecordingSurface other{640, 480};
  canvas.SetSurface(other);
  recorder.Begin(other);
  canvas.Rectangle(0, 0, 640, 480);
  EXPECT_EQ(recorder.Finish(), whole);  // another bitmap
  EXPECT_EQ(Frame({}), whole);          // and back
  recorder.Begin(bitmap);
  canvas.SetSurface(recorder);
  canvas.Rectangle(0, 0, 640, 480);  // fewer calls than the frame before
  canvas.SetSurface(bitmap);
  EXPECT_EQ(recorder.Finish(), whole);
}

TEST_F(FrameRecorderTest, MeasuresEachTextOnceForItsBitmap) {
  Frame({});
  const int first = bitmap.measurements;
  EXPECT_EQ(first, 1);  // the text's reach
  canvas.SetSurface(recorder);
  recorder.Begin(bitmap);
  EXPECT_EQ(canvas.TextWidth("Montag"), 33);  // the one measured for the frame
  canvas.SetFontSize(10);                     // another font, another measure
  canvas.TextWidth("Montag");
  recorder.Finish();
  EXPECT_EQ(bitmap.measurements, first + 1);
  recorder.Forget();
  recorder.Begin(bitmap);
  canvas.TextWidth("Montag");
  EXPECT_EQ(bitmap.measurements, first + 2);
  canvas.SetSurface(bitmap);
}

}  // namespace
}  // namespace chronavia
