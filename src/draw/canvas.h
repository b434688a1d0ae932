#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "draw/canvas_surface.h"
#include "draw/color.h"
#include "draw/point.h"

namespace chronavia {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
  std::int32_t Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  std::int32_t Size = 8;  // points
  TColor Color = clBlack;
  bool Bold = false;
};

// The canvas of a bitmap: pen, brush and font that keep their settings between drawings, and
// the rules the clock faces rely on. The surface only draws what it is given.
class TCanvas {
 public:
  explicit TCanvas(CanvasSurface& surface);

  // The surface that the drawing calls go to; the pen, brush and font stay.
  CanvasSurface& Surface() const { return *surface_; }
  void SetSurface(CanvasSurface& surface) { surface_ = &surface; }

  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  const TFont& Font() const { return font_; }
  Point PenPos() const { return penPos_; }
  // Where the drawing calls' (0, 0) lies on the surface: (0, 0) until set.
  Point Origin() const { return origin_; }
  void SetOrigin(Point origin) { origin_ = origin; }

  void SetPenColor(TColor color);
  void SetPenStyle(TPenStyle style);
  void SetPenWidth(std::int32_t width);
  // Colouring a clear brush makes it solid again.
  void SetBrushColor(TColor color);
  // Making a brush clear turns its colour white.
  void SetBrushStyle(TBrushStyle style);
  // An empty name keeps the face; a longer one than 31 characters is cut to 31.
  void SetFontName(std::string_view name);
  void SetFontSize(std::int32_t points);
  void SetFontColor(TColor color);
  void SetFontBold(bool bold);

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);
  // Opaque on a solid brush (the cell filled with the brush colour), transparent on a clear one.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text);
  std::int32_t TextWidth(const std::string& text);
  std::int32_t TextHeight(const std::string& text);

 private:
  PenSpec CurrentPen() const;
  FillSpec CurrentFill() const;
  FontSpec CurrentFont() const;

  CanvasSurface* surface_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  Point penPos_;
  Point origin_;
};

// Character height in pixels of a font of the given points: points x dpi / 72, rounded
// half away from zero.
std::int32_t FontPixelHeight(std::int32_t points, std::int32_t pixelsPerInch);

}  // namespace chronavia
