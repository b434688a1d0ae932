#include "saver/tile_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace chronavia {
namespace {

constexpr std::int32_t T = TileGrid::kTile;

class TileGridTest : public testing::Test {
 protected:
  // 3.5 tiles wide and 2.5 tiles high: the last column and row are partial tiles.
  void SetUp() override { grid.Reset(whole.Right, whole.Bottom); }

  TileGrid grid;
  const TRect whole{0, 0, 3 * T + T / 2, 2 * T + T / 2};
};

TEST_F(TileGridTest, MarksEveryTileAnAreaOverlapsCutToTheBitmap) {
  EXPECT_TRUE(grid.Rects().empty());
  grid.Mark({T - 1, 5, T + 1, 6});  // one pixel either side of a tile border
  EXPECT_EQ(grid.Rects(), (std::vector<TRect>{{0, 0, 2 * T, T}}));
  grid.Reset(whole.Right, whole.Bottom);
  grid.Mark({whole.Right - 1, whole.Bottom - 1, whole.Right + 500, whole.Bottom + 500});
  EXPECT_EQ(grid.Rects(), (std::vector<TRect>{{3 * T, 2 * T, whole.Right, whole.Bottom}}));
}

TEST_F(TileGridTest, AreasOutsideOrEmptyMarkNothing) {
  for (const TRect area : {TRect{-50, -50, 0, 0}, TRect{whole.Right, 0, whole.Right + 9, 9},
                           TRect{5, 5, 5, 40}, TRect{40, 5, 9, 9}}) {
    grid.Mark(area);
    EXPECT_FALSE(grid.Touches(area));
  }
  EXPECT_TRUE(grid.Rects().empty());
}

TEST_F(TileGridTest, NeighbouringTilesMergeAcrossAndDown) {
  // Columns 2 and 3 in all three tile rows, column 0 in the middle row.
  for (std::int32_t y : {0, T, 2 * T}) {
    grid.Mark({2 * T, y, 2 * T + 1, y + 1});
    grid.Mark({3 * T + 1, y, 3 * T + 2, y + 1});
  }
  grid.Mark({0, T + 1, 1, T + 2});
  EXPECT_EQ(grid.Rects(),
            (std::vector<TRect>{{2 * T, 0, whole.Right, whole.Bottom}, {0, T, T, 2 * T}}));
  // A run of other columns below a run does not extend it.
  grid.Reset(whole.Right, whole.Bottom);
  grid.Mark({0, 0, 2 * T, 1});
  grid.Mark({0, T, T, T + 1});
  EXPECT_EQ(grid.Rects(), (std::vector<TRect>{{0, 0, 2 * T, T}, {0, T, T, 2 * T}}));
}

TEST_F(TileGridTest, TouchesOnlyMarkedTiles) {
  grid.Mark({T, T, T + 1, T + 1});
  EXPECT_TRUE(grid.Touches({0, 0, T + 1, T + 1}));
  EXPECT_TRUE(grid.Touches({2 * T - 1, 2 * T - 1, 3 * T, 3 * T}));
  EXPECT_FALSE(grid.Touches({0, 0, T, T}));
  EXPECT_FALSE(grid.Touches({2 * T, 0, 3 * T, 3 * T}));
  EXPECT_FALSE(grid.AllMarked());
  grid.MarkAll();
  EXPECT_TRUE(grid.AllMarked());
  EXPECT_EQ(grid.Rects(), std::vector<TRect>{whole});
}

TEST(TileGridEmptyTest, ABitmapWithoutPixelsHasNoTiles) {
  TileGrid grid;
  grid.Reset(0, 10);
  grid.MarkAll();
  grid.Mark({0, 0, 10, 10});
  EXPECT_TRUE(grid.Rects().empty());
}

}  // namespace
}  // namespace chronavia
