#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/canvas_surface.h"

namespace chronavia {

// One drawing call as a surface received it.
struct DrawCall {
  enum Kind { kRectangle, kEllipse, kLine, kText } kind;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: x1, y1 only
  PenSpec pen;
  FillSpec fill;
  FontSpec font;
  std::optional<TColor> background;
  std::string text;
};

// A surface that records what is drawn on it. Its font is a fixed-pitch one whose glyphs are
// half as wide as the character height, and whose line height is the character height plus
// a fifth: so widths grow with the size.
class RecordingSurface final : public CanvasSurface {
 public:
  RecordingSurface(std::int32_t width = 1920, std::int32_t height = 1080,
                   std::int32_t pixelsPerInch = 96)
      : width_(width), height_(height), pixelsPerInch_(pixelsPerInch) {}

  std::vector<DrawCall> calls;
  int measurements = 0;
  // Each clip set, in order; an empty one lifts the clip.
  std::vector<std::vector<TRect>> clips;
  // Pixels for finding changes between frames, when a test gives them (width * height).
  std::vector<std::uint32_t> pixels;

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t PixelsPerInch() const override { return pixelsPerInch_; }

  void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) override {
    calls.push_back({DrawCall::kRectangle, x1, y1, x2, y2, pen, fill, {}, {}, {}});
  }
  void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2) override {
    calls.push_back({DrawCall::kEllipse, x1, y1, x2, y2, pen, fill, {}, {}, {}});
  }
  void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) override {
    calls.push_back({DrawCall::kLine, x1, y1, x2, y2, pen, {}, {}, {}, {}});
  }
  void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x, std::int32_t y,
            const std::string& text) override {
    calls.push_back({DrawCall::kText, x, y, 0, 0, {}, {}, font, background, text});
  }
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override {
    ++measurements;
    return {static_cast<std::int32_t>(text.size()) * font.PixelHeight / 2,
            font.PixelHeight + font.PixelHeight / 5};
  }

  void SetClip(const std::vector<TRect>& parts) override { clips.push_back(parts); }

  PixelView Pixels() const override {
    if (pixels.empty()) return {};
    return {pixels.data(), width_, height_, width_};
  }

  std::vector<DrawCall> Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }

 private:
  std::int32_t width_, height_, pixelsPerInch_;
};

// Makes recording surfaces and keeps a pointer to each for inspection.
class RecordingBitmaps final {
 public:
  // Every bitmap made, in order; of them only the last, the image's, is still alive.
  std::vector<RecordingSurface*> made;

  std::int32_t pixelsPerInch = 96;
  void SetPixelsPerInch(std::int32_t value) { pixelsPerInch = value; }

  std::unique_ptr<RecordingSurface> Create(std::int32_t width, std::int32_t height) {
    auto surface = std::make_unique<RecordingSurface>(width, height, pixelsPerInch);
    made.push_back(surface.get());
    return surface;
  }
};

}  // namespace chronavia
