#pragma once

#include <QBackingStore>
#include <QImage>
#include <QWindow>

#include <vector>

#include "draw/rect.h"

namespace chronavia::qt {

// Copies parts of an image (in device pixels) into a window's backing store, unscaled at the
// top-left corner, and hands just those parts to the display server; black where the image
// does not reach or where there is none yet.
void FlushParts(QBackingStore& store, const QWindow& window, const QImage* image,
                const std::vector<TRect>& parts);

}  // namespace chronavia::qt
