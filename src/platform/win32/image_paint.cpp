/*
 * Copies a bitmap to a window and blackens the rest. RepaintNow marks an area as out of date and
 * has Windows send WM_PAINT at once, which the window is expected to answer with PaintImage.
 */
#include "platform/win32/image_paint.h"

#include <cstdint>

#include "platform/win32/dib_bitmap.h"

namespace chronavia::win32 {

void PaintImage(HWND window, const DibBitmap* bitmap) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (bitmap) {
    width = bitmap->Width();
    height = bitmap->Height();
    BitBlt(dc, 0, 0, width, height, bitmap->Dc(), 0, 0, SRCCOPY);
  }
  RECT client{};
  GetClientRect(window, &client);
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // The two strips do not overlap: 800x600 in a 1000x700 client leaves 800..1000 at full height
  // and 0..800 from 600 down.
  const RECT right{width, 0, client.right, client.bottom};
  const RECT below{0, height, width, client.bottom};
  FillRect(dc, &right, black);
  FillRect(dc, &below, black);
  EndPaint(window, &paint);
}

void RepaintNow(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void RepaintNow(HWND window, const std::vector<TRect>& parts) {
  // The paint's clip is the union of the parts, so BitBlt copies only those.
  for (const TRect& part : parts) {
    const RECT rect{part.Left, part.Top, part.Right, part.Bottom};
    InvalidateRect(window, &rect, FALSE);
  }
  // Sends nothing when no area is marked, as with an empty list and no earlier invalidation.
  UpdateWindow(window);
}

}  // namespace chronavia::win32
