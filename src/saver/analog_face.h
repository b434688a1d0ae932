#pragma once

#include <cstdint>

#include "clock/clock_texts.h"
#include "clock/options.h"
#include "draw/canvas.h"
#include "platform/clock.h"
#include "saver/saver_state.h"

namespace chronavia {

inline constexpr std::int32_t kAnalogFace = 0;

// One whole frame of the analog face, drawn into the image's canvas: dots, numbers, weekday and
// date lines, hands and the centre dot. Records the second and minute it shows.
void DrawAnalogFrame(TCanvas& canvas, const Toption& options, SaverState& state,
                     const ClockTexts& texts, const LocalTime& now);

}  // namespace chronavia
