#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/canvas_surface.h"

namespace chronavia::win32 {

// A bitmap in a 32-bit DIB section selected into a memory DC, drawn with GDI. Every GDI object
// it makes is freed again: pens and brushes right after their call, the font when it changes
// and with the bitmap.
class DibBitmap final : public CanvasSurface {
 public:
  DibBitmap(std::int32_t width, std::int32_t height, std::int32_t pixelsPerInch);
  ~DibBitmap() override;
  DibBitmap(const DibBitmap&) = delete;
  DibBitmap& operator=(const DibBitmap&) = delete;

  HDC Dc() const { return dc_; }
  // The pixel at (x, y) as 0x00RRGGBB; the bitmap must hold that pixel.
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t PixelsPerInch() const override { return pixelsPerInch_; }

  void Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) override;
  void Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2) override;
  void Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) override;
  void Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x, std::int32_t y,
            const std::string& text) override;
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override;
  void SetClip(const std::vector<TRect>& parts) override;
  PixelView Pixels() const override;

 private:
  template <class Draw>
  void WithPenAndBrush(const PenSpec& pen, const FillSpec& fill, Draw&& draw);
  void SelectFontFor(const FontSpec& font);

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t pixelsPerInch_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  const std::uint32_t* pixels_ = nullptr;
  FontSpec fontSpec_;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

// Makes DIB bitmaps at the screen's logical resolution, or at a window's.
class DibBitmapFactory {
 public:
  std::unique_ptr<DibBitmap> Create(std::int32_t width, std::int32_t height);
  // The resolution of the bitmaps made from now on.
  void SetPixelsPerInch(std::int32_t pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

 private:
  std::optional<std::int32_t> pixelsPerInch_;
};

// The screen's logical pixels per inch, vertically.
std::int32_t ScreenPixelsPerInch();
// A window's pixels per inch: its monitor's, where Windows keeps one for each (Windows 10 on),
// else the screen's.
std::int32_t WindowPixelsPerInch(HWND window);

}  // namespace chronavia::win32
