#pragma once

#include <cstdint>

#include "draw/canvas.h"
#include "platform/clock.h"

namespace chronavia {

// The preview's small clock in its own fixed style, laid out for an image of width x height:
// black background, twelve gray dots, hands and a gray centre dot.
void DrawClock(TCanvas& canvas, std::int32_t width, std::int32_t height, const LocalTime& now);

}  // namespace chronavia
