/*
 * Draws shapes and text with GDI into a top-down 32-bit image whose pixels can also be read
 * straight from memory. One memory DC carries the state between calls: the bitmap, the last font
 * used and the clip stay selected in it, while a pen and brush are swapped in for a single shape
 * and taken out again. Reading the pixels first flushes GDI's queued calls, so that drawing and
 * direct access agree. The last functions supply the resolution a bitmap reports, from a window,
 * the screen, or 96 when neither gives one.
 */
#include "platform/win32/dib_bitmap.h"

#include <cstddef>
#include <utility>

#include "platform/win32/text.h"

namespace chronavia::win32 {

namespace {

// A null result stands for no outline: WithPenAndBrush then selects the stock NULL_PEN. Widths of
// 0 or below draw as 1.
HPEN MakePen(const PenSpec& pen) {
  if (!pen.Visible) return nullptr;
  if (pen.Width <= 1) return CreatePen(PS_SOLID, 1, pen.Color);
  // Wide lines with round ends and joins.
  const LOGBRUSH brush{BS_SOLID, pen.Color, 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                      static_cast<DWORD>(pen.Width), &brush, 0, nullptr);
}

}  // namespace

std::int32_t ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

DibBitmap::DibBitmap(std::int32_t width, std::int32_t height, std::int32_t pixelsPerInch)
    : width_(width), height_(height), pixelsPerInch_(pixelsPerInch) {
  dc_ = CreateCompatibleDC(nullptr);
  // Without a positive size, or when the section cannot be made, the DC keeps its initial bitmap
  // and both sizes end up 0.
  if (width_ > 0 && height_ > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_) {
      pixels_ = static_cast<const std::uint32_t*>(bits);
      oldBitmap_ = SelectObject(dc_, bitmap_);
      PatBlt(dc_, 0, 0, width_, height_, WHITENESS);
    }
  }
  if (!bitmap_) width_ = height_ = 0;  // draws nothing, measures all the same
}

// GDI does not delete an object that is still selected into a DC, so the original font and bitmap
// go back in first, and the DC goes last.
DibBitmap::~DibBitmap() {
  if (oldFont_) SelectObject(dc_, oldFont_);
  if (font_) DeleteObject(font_);
  if (oldBitmap_) SelectObject(dc_, oldBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

PixelView DibBitmap::Pixels() const {
  GdiFlush();  // GDI may still hold drawing calls back
  return {pixels_, width_, height_, width_};
}

std::uint32_t DibBitmap::Pixel(std::int32_t x, std::int32_t y) const {
  GdiFlush();
  // Rows of 32-bit pixels need no padding, so with a width of 100 the pixel (3, 2) is at index
  // 203. The mask drops the unused top byte.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

template <class Draw>
void DibBitmap::WithPenAndBrush(const PenSpec& pen, const FillSpec& fill, Draw&& draw) {
  HPEN gdiPen = MakePen(pen);
  HBRUSH gdiBrush = fill.Visible ? CreateSolidBrush(fill.Color) : nullptr;
  const HGDIOBJ oldPen = SelectObject(dc_, gdiPen ? gdiPen : GetStockObject(NULL_PEN));
  const HGDIOBJ oldBrush = SelectObject(dc_, gdiBrush ? gdiBrush : GetStockObject(NULL_BRUSH));
  std::forward<Draw>(draw)();
  // The old objects return before the deletes, which would fail on selected ones. Stock objects
  // are not ours to delete.
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  if (gdiPen) DeleteObject(gdiPen);
  if (gdiBrush) DeleteObject(gdiBrush);
}

// GDI leaves out the right and bottom edges: 0, 0, 10, 10 with a 1-pixel pen covers 0 to 9 each
// way, and without a pen only 0 to 8.
void DibBitmap::Rectangle(const PenSpec& pen, const FillSpec& fill, std::int32_t x1,
                          std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  WithPenAndBrush(pen, fill, [&] { ::Rectangle(dc_, x1, y1, x2, y2); });
}

void DibBitmap::Ellipse(const PenSpec& pen, const FillSpec& fill, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2) {
  WithPenAndBrush(pen, fill, [&] { ::Ellipse(dc_, x1, y1, x2, y2); });
}

// LineTo leaves out its end point: a 1-pixel line from (0, 0) to (5, 0) colours x 0 to 4.
void DibBitmap::Line(const PenSpec& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) {
  WithPenAndBrush(pen, {0, false}, [&] {
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
  });
}

void DibBitmap::SelectFontFor(const FontSpec& font) {
  if (font_ && font == fontSpec_) return;
  // The minus sign asks for the height of the characters rather than of the cell, which includes
  // internal leading.
  HFONT made = CreateFontW(-font.PixelHeight, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
  const HGDIOBJ previous = SelectObject(dc_, made);
  // Only the first call sees the DC's original font, which the destructor needs; later calls get
  // our previous font back and delete it, now that it is deselected.
  if (!oldFont_) oldFont_ = previous;
  if (font_) DeleteObject(font_);
  font_ = made;
  fontSpec_ = font;
}

void DibBitmap::Text(const FontSpec& font, std::optional<TColor> background, std::int32_t x,
                     std::int32_t y, const std::string& text) {
  SelectFontFor(font);
  SetTextColor(dc_, font.Color);
  SetBkMode(dc_, background ? OPAQUE : TRANSPARENT);
  if (background) SetBkColor(dc_, *background);
  const std::wstring wide = Wide(text);
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

// Each call replaces the clip before it. An empty list lifts the clip, but a list of only empty
// rectangles shuts out all drawing.
void DibBitmap::SetClip(const std::vector<TRect>& parts) {
  if (parts.empty()) {
    SelectClipRgn(dc_, nullptr);
    return;
  }
  // The DC keeps a copy of the region: ours is freed at once.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const TRect& part : parts) {
    const HRGN piece = CreateRectRgn(part.Left, part.Top, part.Right, part.Bottom);
    CombineRgn(region, region, piece, RGN_OR);
    DeleteObject(piece);
  }
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

// Works without a bitmap too, and leaves the font selected, so a Text call with an equal font
// reuses it.
TextExtent DibBitmap::MeasureText(const FontSpec& font, const std::string& text) {
  SelectFontFor(font);
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

std::unique_ptr<DibBitmap> DibBitmapFactory::Create(std::int32_t width, std::int32_t height) {
  return std::make_unique<DibBitmap>(width, height, pixelsPerInch_.value_or(ScreenPixelsPerInch()));
}

std::int32_t WindowPixelsPerInch(HWND window) {
  // Looked up, so that the saver still starts on Windows before 10.
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  // The result is 0 for an invalid window as well, which then also falls back to the screen's
  // resolution.
  const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
  return dpi > 0 ? static_cast<std::int32_t>(dpi) : ScreenPixelsPerInch();
}

}  // namespace chronavia::win32
