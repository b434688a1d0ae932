#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "draw/canvas_surface.h"
#include "draw/rect.h"
#include "saver/tile_grid.h"

namespace chronavia {

// Stands between a face and its bitmap for one frame at a time: records what the frame draws,
// then draws on the bitmap only inside the tiles where it differs from the frame before, and
// keeps the rest. A pixel comes out as if the frame had been drawn whole: every call that
// reaches it is drawn, in the frame's order, and one that differs from the frame before
// marks where it was and where it is.
class FrameRecorder final : public CanvasSurface {
 public:
  // Starts recording a frame for that bitmap.
  void Begin(CanvasSurface& bitmap);
  // Draws the recorded frame where it differs and returns those parts of the bitmap: all of
  // it for the first frame, a new bitmap or size, and after Forget.
  std::vector<TRect> Finish();
  // The next frame is drawn whole (a new layout), and measures afresh.
  void Forget() {
    last_.clear();
    measures_.clear();
  }

  std::int32_t Width() const override { return bitmap_->Width(); }
  std::int32_t Height() const override { return bitmap_->Height(); }
  std::int32_t PixelsPerInch() const override { return bitmap_->PixelsPerInch(); }
  void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) override;
  void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2) override;
  void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) override;
  void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x, std::int32_t y,
            const std::string& text) override;
  // The bitmap's measure, kept: a face measures the same few texts every frame.
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override;
  void SetClip(const std::vector<TRect>&) override {}  // the frame is recorded whole

 private:
  struct Call {
    enum Type { kRectangle, kEllipse, kLine, kText };
    Type Kind;
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // text: X1, Y1 only
    PenSpec Pen{};
    FillSpec Fill{};
    FontSpec Font{};
    std::optional<TColor> Background{};
    std::string Text{};
    TRect Reach{};        // every pixel the call can change lies inside
    bool Differs = true;  // from the call at its place in the frame before

    bool operator==(const Call& other) const;
  };

  // Records a rectangle, ellipse or line, reaching its pen's width beyond its points.
  void Figure(Call::Type kind, const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
              std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void Mark(const Call& call);
  void Draw(const Call& call);

  CanvasSurface* bitmap_ = nullptr;
  const CanvasSurface* lastBitmap_ = nullptr;
  std::int32_t lastWidth_ = 0;
  std::int32_t lastHeight_ = 0;
  struct Measure {
    FontSpec Font;
    std::string Text;
    TextExtent Extent;
  };
  std::vector<Measure> measures_;  // of lastBitmap_
  std::vector<Call> last_;
  std::vector<Call> current_;
  TileGrid changed_;
};

}  // namespace chronavia
