/*
 * Turns pixel areas into marks on square tiles and the marks back into a short list of pixel
 * rectangles. Reset fixes the size that later calls clip to and clears old marks, so it has to run
 * before a bitmap is marked. Mark and MarkAll then write one byte per tile into a shared
 * row-by-row array, which Touches and Rects only read. Mark and Touches both go through TilesOf,
 * so an area touches exactly the tiles it would mark.
 */
#include "saver/tile_grid.h"

#include <algorithm>
#include <cstddef>

namespace chronavia {

void TileGrid::Reset(std::int32_t width, std::int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up so that a partial tile at the edge counts: 1080 pixels give 34 rows, the last one
  // 24 pixels high.
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  all_ = false;
  marked_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

void TileGrid::MarkAll() {
  std::fill(marked_.begin(), marked_.end(), std::uint8_t{1});
  all_ = true;
}

TileGrid::Span TileGrid::TilesOf(const TRect& area) const {
  // Divisions of non-negative values only: the area is cut to the bitmap first.
  const std::int32_t left = std::max(area.Left, 0);
  const std::int32_t top = std::max(area.Top, 0);
  const std::int32_t right = std::min(area.Right, width_);
  const std::int32_t bottom = std::min(area.Bottom, height_);
  // Without this, an area past the right edge would give a span whose start lies behind its end,
  // and the fill in Mark would run on a reversed range.
  if (left >= right || top >= bottom) return {0, 0, 0, 0};
  // Starts round down and ends round up: pixels 30 to 70 give tiles 0 to 3, the end excluded.
  return {left / kTile, top / kTile, (right + kTile - 1) / kTile, (bottom + kTile - 1) / kTile};
}

void TileGrid::Mark(const TRect& area) {
  const Span span = TilesOf(area);
  for (std::int32_t row = span.Top; row < span.Bottom; ++row) {
    std::uint8_t* line = marked_.data() + static_cast<std::size_t>(row) * columns_;
    std::fill(line + span.Left, line + span.Right, std::uint8_t{1});
  }
}

bool TileGrid::Touches(const TRect& area) const {
  const Span span = TilesOf(area);
  for (std::int32_t row = span.Top; row < span.Bottom; ++row) {
    const std::uint8_t* line = marked_.data() + static_cast<std::size_t>(row) * columns_;
    if (std::find(line + span.Left, line + span.Right, std::uint8_t{1}) != line + span.Right) {
      return true;
    }
  }
  return false;
}

std::vector<TRect> TileGrid::Rects() const {
  std::vector<TRect> rects;
  std::vector<std::size_t> open;  // runs that reach the current tile row's top
  std::vector<std::size_t> reaching;
  for (std::int32_t row = 0; row < rows_; ++row) {
    const std::int32_t top = row * kTile;
    const std::int32_t bottom = std::min(height_, top + kTile);
    const std::uint8_t* line = marked_.data() + static_cast<std::size_t>(row) * columns_;
    reaching.clear();
    for (std::int32_t column = 0; column < columns_;) {
      if (!line[column]) {
        ++column;
        continue;
      }
      std::int32_t end = column + 1;
      while (end < columns_ && line[end]) ++end;
      const std::int32_t left = column * kTile;
      const std::int32_t right = std::min(width_, end * kTile);
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return rects[i].Left == left && rects[i].Right == right;
      });
      if (above != open.end()) {
        rects[*above].Bottom = bottom;
        reaching.push_back(*above);
      } else {
        // Kept as an index, because a later push_back may move the rectangles.
        reaching.push_back(rects.size());
        rects.push_back({left, top, right, bottom});
      }
      column = end;
    }
    // A run not continued in this row drops out here, so a gap of one row starts a new rectangle.
    open.swap(reaching);
  }
  return rects;
}

}  // namespace chronavia
