#pragma once

#include <windows.h>

#include <vector>

#include "draw/rect.h"

namespace chronavia::win32 {

class DibBitmap;

// Answers WM_PAINT: the bitmap (none before the first drawing) unscaled at the top-left
// corner, black where it does not reach. Covers every pixel, so the background needs no
// erasing.
void PaintImage(HWND window, const DibBitmap* bitmap);

// Puts the bitmap on the screen before returning: all of it, or the given parts.
void RepaintNow(HWND window);
void RepaintNow(HWND window, const std::vector<TRect>& parts);

}  // namespace chronavia::win32
