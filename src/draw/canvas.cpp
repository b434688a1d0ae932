/*
 * Keeps a pen, a brush, a font, a pen position and an origin, and turns drawing calls into calls
 * on a CanvasSurface. The setters change only this kept state; a drawing call passes on what is in
 * force at that moment and adds the origin to its coordinates. A setting therefore holds for later
 * drawing until it is changed.
 */
#include "draw/canvas.h"

#include <cstdlib>
#include <optional>

namespace chronavia {

namespace {

constexpr std::size_t kMaxFaceNameCharacters = 31;

// The first count UTF-8 characters of a text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // Counts characters, not bytes: each round takes a lead byte and its continuation bytes, so a
  // name is not cut inside a character.
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

}  // namespace

std::int32_t FontPixelHeight(std::int32_t points, std::int32_t pixelsPerInch) {
  const std::int64_t product = std::int64_t{points} * pixelsPerInch;
  // Rounds to the nearest, a half away from zero: 9 points at 100 pixels per inch give (900 + 36)
  // / 72 = 13 for an exact 12.5, and -9 points give -13.
  const std::int64_t rounded = (std::llabs(product) + 36) / 72;
  return static_cast<std::int32_t>(product < 0 ? -rounded : rounded);
}

// Keeps only a pointer, so the surface has to outlive the canvas.
TCanvas::TCanvas(CanvasSurface& surface) : surface_(&surface) {}

void TCanvas::SetPenColor(TColor color) { pen_.Color = color; }

void TCanvas::SetPenStyle(TPenStyle style) { pen_.Style = style; }

void TCanvas::SetPenWidth(std::int32_t width) { pen_.Width = width; }

// Choosing a colour also makes the brush solid, so for a clear brush the style has to be set after
// the colour.
void TCanvas::SetBrushColor(TColor color) {
  brush_.Color = color;
  brush_.Style = TBrushStyle::bsSolid;
}

void TCanvas::SetBrushStyle(TBrushStyle style) {
  brush_.Style = style;
  // The old colour is lost: going back to bsSolid without a new colour fills with white.
  if (style == TBrushStyle::bsClear) brush_.Color = clWhite;
}

void TCanvas::SetFontName(std::string_view name) {
  if (name.empty()) return;
  font_.Name = FirstCharacters(name, kMaxFaceNameCharacters);
}

void TCanvas::SetFontSize(std::int32_t points) { font_.Size = points; }

void TCanvas::SetFontColor(TColor color) { font_.Color = color; }

void TCanvas::SetFontBold(bool bold) { font_.Bold = bold; }

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  surface_->Rectangle(CurrentPen(), CurrentFill(), x1 + origin_.X, y1 + origin_.Y, x2 + origin_.X,
                      y2 + origin_.Y);
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  surface_->Ellipse(CurrentPen(), CurrentFill(), x1 + origin_.X, y1 + origin_.Y, x2 + origin_.X,
                    y2 + origin_.Y);
}

// Kept without the origin, which LineTo adds when it draws.
void TCanvas::MoveTo(std::int32_t x, std::int32_t y) { penPos_ = {x, y}; }

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  surface_->Line(CurrentPen(), penPos_.X + origin_.X, penPos_.Y + origin_.Y, x + origin_.X,
                 y + origin_.Y);
  penPos_ = {x, y};
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  // Only a solid brush gives the text a background; with any other style none is passed.
  std::optional<TColor> background;
  if (brush_.Style == TBrushStyle::bsSolid) background = brush_.Color;
  surface_->Text(CurrentFont(), background, x + origin_.X, y + origin_.Y, text);
}

std::int32_t TCanvas::TextWidth(const std::string& text) {
  return surface_->MeasureText(CurrentFont(), text).Width;
}

std::int32_t TCanvas::TextHeight(const std::string& text) {
  return surface_->MeasureText(CurrentFont(), text).Height;
}

PenSpec TCanvas::CurrentPen() const {
  return {pen_.Color, pen_.Width, pen_.Style != TPenStyle::psClear};
}

FillSpec TCanvas::CurrentFill() const {
  return {brush_.Color, brush_.Style != TBrushStyle::bsClear};
}

FontSpec TCanvas::CurrentFont() const {
  return {font_.Name, FontPixelHeight(font_.Size, surface_->PixelsPerInch()), font_.Color,
          font_.Bold};
}

}  // namespace chronavia
