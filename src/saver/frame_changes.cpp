#include "saver/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace chronavia {

namespace {

// An odd multiplier: a difference in one word of a tile always changes its hash; several
// differences cancel out only by chance (one in 2^64).
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t HashRun(std::uint64_t hash, const std::uint32_t* pixels, std::int32_t count) {
  std::int32_t i = 0;
  for (; i + 2 <= count; i += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, pixels + i, sizeof pair);
    hash = hash * kMultiplier + pair;
  }
  if (i < count) hash = hash * kMultiplier + pixels[i];
  return hash;
}

}  // namespace

std::vector<TRect> FrameChanges::Update(const CanvasSurface& bitmap) {
  const PixelView view = bitmap.Pixels();
  const std::int32_t width = bitmap.Width();
  const std::int32_t height = bitmap.Height();
  if (width <= 0 || height <= 0) return {};
  const TRect whole{0, 0, width, height};
  if (!view.Data || view.Width != width || view.Height != height) {
    hashes_.clear();
    return {whole};
  }

  const std::int32_t columns = (width + kTile - 1) / kTile;
  const std::int32_t rows = (height + kTile - 1) / kTile;
  fresh_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint32_t* line = view.Data + y * view.Stride;
    std::uint64_t* tiles = fresh_.data() + static_cast<std::size_t>(y / kTile) * columns;
    // Neighbouring tiles are separate chains, so their multiplications overlap.
    for (std::int32_t column = 0; column < columns; ++column) {
      const std::int32_t left = column * kTile;
      tiles[column] = HashRun(tiles[column], line + left, std::min(kTile, width - left));
    }
  }

  const bool sameSize = width == width_ && height == height_ && !hashes_.empty();
  width_ = width;
  height_ = height;
  hashes_.swap(fresh_);
  if (!sameSize) return {whole};

  // Runs of changed tiles in each tile row; a run with the same columns as one that ended on
  // the row above extends that one downwards.
  std::vector<TRect> changed;
  std::vector<std::size_t> open;  // runs that reach the current tile row's top
  std::vector<std::size_t> reaching;
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t top = row * kTile;
    const std::int32_t bottom = std::min(height, top + kTile);
    const std::size_t rowStart = static_cast<std::size_t>(row) * columns;
    reaching.clear();
    for (std::int32_t column = 0; column < columns;) {
      if (hashes_[rowStart + column] == fresh_[rowStart + column]) {
        ++column;
        continue;
      }
      std::int32_t end = column + 1;
      while (end < columns && hashes_[rowStart + end] != fresh_[rowStart + end]) ++end;
      const std::int32_t left = column * kTile;
      const std::int32_t right = std::min(width, end * kTile);
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return changed[i].Left == left && changed[i].Right == right;
      });
      if (above != open.end()) {
        changed[*above].Bottom = bottom;
        reaching.push_back(*above);
      } else {
        reaching.push_back(changed.size());
        changed.push_back({left, top, right, bottom});
      }
      column = end;
    }
    open.swap(reaching);
  }
  return changed;
}

}  // namespace chronavia
