/*
 * Checks that comparing successive frames yields exactly the tile rectangles that differ. A test
 * sets pixels in an in-memory bitmap and passes it to Update, which compares it with what the
 * previous Update saw and returns rectangles with exclusive right and bottom edges. That state
 * lives in the fixture's FrameChanges, so order matters: an Update whose result is ignored sets
 * the baseline for the next.
 */
#include "saver/frame_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace chronavia {
namespace {

// A bitmap whose pixels the test sets directly; rows are padded, as real bitmaps' may be.
class PixelSurface final : public CanvasSurface {
 public:
  PixelSurface(std::int32_t width, std::int32_t height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(Stride() * height)) {}

  void Set(std::int32_t x, std::int32_t y, std::uint32_t value) {
    pixels_[static_cast<std::size_t>(y * Stride() + x)] = value;
  }
  // The assignment replaces the whole object: the pixels become zero and readable goes back to
  // true.
  void Resize(std::int32_t width, std::int32_t height) { *this = PixelSurface(width, height); }
  bool readable = true;

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t PixelsPerInch() const override { return 96; }
  void Rectangle(const PenSpec&, const FillSpec&, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t) override {}
  void Ellipse(const PenSpec&, const FillSpec&, std::int32_t, std::int32_t, std::int32_t,
               std::int32_t) override {}
  void Line(const PenSpec&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void Text(const FontSpec&, std::optional<TColor>, std::int32_t, std::int32_t,
            const std::string&) override {}
  TextExtent MeasureText(const FontSpec&, const std::string&) override { return {}; }
  PixelView Pixels() const override {
    if (!readable) return {};
    return {pixels_.data(), width_, height_, Stride()};
  }

 private:
  // Three extra pixels per row make the stride differ from the width, so stepping rows by width
  // would read the wrong pixels. The constructor calls this while building pixels_, which works
  // because width_ is declared before it.
  std::int32_t Stride() const { return width_ + 3; }

  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint32_t> pixels_;
};

constexpr std::int32_t T = FrameChanges::kTile;

class FrameChangesTest : public testing::Test {
 protected:
  // 3.5 tiles wide and 2.5 tiles high: the last column and row are partial tiles.
  PixelSurface bitmap{3 * T + T / 2, 2 * T + T / 2};
  FrameChanges changes;
  const TRect whole{0, 0, 3 * T + T / 2, 2 * T + T / 2};
};

TEST_F(FrameChangesTest, FirstFrameIsWholeThenNothingUntilAPixelChanges) {
  EXPECT_EQ(changes.Update(bitmap), std::vector<TRect>{whole});
  EXPECT_TRUE(changes.Update(bitmap).empty());
  bitmap.Set(T + 5, 7, 0xff0000);
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{T, 0, 2 * T, T}}));
  EXPECT_TRUE(changes.Update(bitmap).empty());
}

TEST_F(FrameChangesTest, ChangesInTheLastPartialTilesAndLastPixel) {
  changes.Update(bitmap);
  bitmap.Set(whole.Right - 1, whole.Bottom - 1, 1);
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{3 * T, 2 * T, whole.Right, whole.Bottom}}));
}

TEST_F(FrameChangesTest, EveryBitOfAPixelCounts) {
  changes.Update(bitmap);
  for (int bit = 0; bit < 32; ++bit) {
    // From the second round on the pixel goes from one set bit to the next, as in 1, 2, 4, so its
    // tile must be reported each time.
    bitmap.Set(2, 2, std::uint32_t{1} << bit);
    EXPECT_EQ(changes.Update(bitmap).size(), 1u) << bit;
  }
}

TEST_F(FrameChangesTest, ShiftedAndSwappedPixelsCount) {
  // A one-pixel line that moves by a pixel, and two pixels that swap places, in one tile.
  bitmap.Set(4, 4, 7);
  bitmap.Set(9, 9, 5);
  bitmap.Set(10, 9, 6);
  changes.Update(bitmap);
  bitmap.Set(4, 4, 0);
  bitmap.Set(5, 4, 7);
  EXPECT_EQ(changes.Update(bitmap).size(), 1u);
  bitmap.Set(9, 9, 6);
  bitmap.Set(10, 9, 5);
  EXPECT_EQ(changes.Update(bitmap).size(), 1u);
}

TEST_F(FrameChangesTest, NeighbouringTilesMergeAcrossAndDown) {
  changes.Update(bitmap);
  // Columns 2 and 3 in all three tile rows, column 0 in the middle row.
  for (std::int32_t y : {0, T, 2 * T}) {
    bitmap.Set(2 * T, y, 9);
    bitmap.Set(3 * T + 1, y, 9);
  }
  bitmap.Set(0, T + 1, 9);
  // Columns 2 and 3 form the same run in all three rows and join into one rectangle; column 0 has
  // another extent and stays apart.
  EXPECT_EQ(changes.Update(bitmap),
            (std::vector<TRect>{{2 * T, 0, whole.Right, whole.Bottom}, {0, T, T, 2 * T}}));
  // Column 0 back as it was: the middle row's run of columns 0 to 3 is one rectangle.
  bitmap.Set(0, T + 1, 0);
  bitmap.Set(T, T, 9);
  // Column 0 went from 9 to 0 and column 1 from 0 to 9, so the run covers x from 0 to 2 * T.
  // Columns 2 and 3 still hold 9 and do not count.
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{0, T, 2 * T, 2 * T}}));
}

TEST_F(FrameChangesTest, NewSizeOrUnreadablePixelsMeanTheWholeBitmap) {
  changes.Update(bitmap);
  bitmap.Resize(10, 10);
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{0, 0, 10, 10}}));
  EXPECT_TRUE(changes.Update(bitmap).empty());
  bitmap.readable = false;
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{0, 0, 10, 10}}));
  bitmap.readable = true;
  // The pixels equal those of the last readable frame, yet the whole bitmap is expected: an
  // unreadable frame must leave no baseline behind.
  EXPECT_EQ(changes.Update(bitmap), (std::vector<TRect>{{0, 0, 10, 10}}));
  bitmap.Resize(0, 10);
  EXPECT_TRUE(changes.Update(bitmap).empty());
}

}  // namespace
}  // namespace chronavia
