#pragma once

#include <cstdint>
#include <vector>

#include "draw/rect.h"

namespace chronavia {

// The tiles of a bitmap that a frame marks as changed, handed on as few rectangles.
class TileGrid {
 public:
  static constexpr std::int32_t kTile = 32;

  // A bitmap of that size, nothing marked.
  void Reset(std::int32_t width, std::int32_t height);
  void MarkAll();
  // Marks every tile that the area overlaps; what lies outside the bitmap is left out.
  void Mark(const TRect& area);
  bool Touches(const TRect& area) const;
  bool AllMarked() const { return all_; }

  // The marked tiles, cut to the bitmap: runs of tiles in a row, and a run with the same
  // columns as one on the row above extends that one downwards.
  std::vector<TRect> Rects() const;

 private:
  // The tiles that an area overlaps, as [first, end) columns and rows; empty when outside.
  struct Span {
    std::int32_t Left, Top, Right, Bottom;
  };
  Span TilesOf(const TRect& area) const;

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t columns_ = 0;
  std::int32_t rows_ = 0;
  bool all_ = false;
  std::vector<std::uint8_t> marked_;  // one per tile, row by row
};

}  // namespace chronavia
