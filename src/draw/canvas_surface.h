#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/color.h"
#include "draw/rect.h"

namespace chronavia {

// What a drawing primitive needs of the canvas state, resolved by the canvas rules.
struct PenSpec {
  TColor Color = 0;
  std::int32_t Width = 1;
  bool Visible = true;  // false: no outline

  bool operator==(const PenSpec&) const = default;
};

struct FillSpec {
  TColor Color = 0;
  bool Visible = true;  // false: no fill

  bool operator==(const FillSpec&) const = default;
};

struct FontSpec {
  std::string Name;
  std::int32_t PixelHeight = 0;  // character height, without the internal leading
  TColor Color = 0;
  bool Bold = false;

  bool operator==(const FontSpec&) const = default;
};

struct TextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// A bitmap's 32-bit pixels, rows top-down; Data is null where a surface keeps none.
struct PixelView {
  const std::uint32_t* Data = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::ptrdiff_t Stride = 0;  // pixels from the start of one row to the next
};

// A bitmap that the platform draws on. Right and bottom edges are exclusive; lines leave out
// their end point and have round ends when wider than one pixel.
class CanvasSurface {
 public:
  virtual ~CanvasSurface() = default;

  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  // Logical pixels per inch of the screen, for font sizes in points.
  virtual std::int32_t PixelsPerInch() const = 0;

  virtual void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2) = 0;
  virtual void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                       std::int32_t x2, std::int32_t y2) = 0;
  virtual void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2) = 0;
  // The text with the top-left corner of its cell at (x, y); the cell is first filled with
  // background when one is given.
  virtual void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x,
                    std::int32_t y, const std::string& text) = 0;
  virtual TextExtent MeasureText(const FontSpec& font, const std::string& text) = 0;
  // Limits what the calls above change to these parts of the bitmap; none: all of it. A pixel
  // inside them comes out as if nothing were limited.
  virtual void SetClip(const std::vector<TRect>& parts) = 0;

  // The pixels as drawn so far, for finding what changed between frames.
  virtual PixelView Pixels() const { return {}; }
};

}  // namespace chronavia
