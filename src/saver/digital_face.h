#pragma once

#include <cstdint>
#include <string>

#include "clock/clock_texts.h"
#include "clock/options.h"
#include "draw/canvas.h"
#include "platform/clock.h"
#include "saver/saver_state.h"

namespace chronavia {

inline constexpr std::int32_t kDigitalFace = 1;

// Settings that select the digital face: its fonts and the share of the width it fills.
void UseDigitalFace(Toption& options);

// (ImageWidth div 100) x DigitalWidthPercent: the width the time text must stay under.
std::int32_t DigitalWidthLimit(std::int32_t imageWidth, std::int32_t widthPercent);

// The font size of the time text: up from 20 in steps of 10 until it is at least limit wide
// (or 1000 is reached), then down by 1 until it is narrower, but never below 1. Leaves the
// canvas font at that size.
std::int32_t FitTimeFont(TCanvas& canvas, const std::string& time, std::int32_t limit);

// One whole frame of the digital face: weekday above, date below, the time fitted between.
void DrawDigitalFrame(TCanvas& canvas, const Toption& options, SaverState& state,
                      const ClockTexts& texts, const LocalTime& now);

}  // namespace chronavia
