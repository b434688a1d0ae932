#pragma once

#include "platform/canvas_surface.h"
#include "platform/clock.h"
#include "snapshot/snapshot_options.h"

namespace chronavia {

class ClockTexts;

// One frame of the chosen face at the given moment, laid out as the saver lays out a screen
// (or the preview a host window) of the chosen size, on a bitmap of that size.
std::unique_ptr<CanvasSurface> DrawSnapshot(BitmapFactory& bitmaps, const SnapshotOptions& options,
                                            const ClockTexts& texts, const LocalTime& time);

}  // namespace chronavia
