#pragma once

#include <cstdint>
#include <string>

#include "draw/color.h"

namespace chronavia {

// Presentation choices, embedded in Toption.
struct Tdarst {
  bool DiscreteHours = false;
  bool DiscreteMinutes = false;
  bool DiscreteSeconds = false;
  bool ShowSecondHand = false;
  bool ShowNumbers = false;
  bool ShowDate = false;
  std::int32_t ClockKind = 0;  // 0 analog, 1 digital, anything else draws nothing
  std::string ClockFontName;
  std::int32_t DigitalWidthPercent = 0;
  std::string DateFontName;

  bool operator==(const Tdarst&) const = default;
};

// The display settings of the full-screen faces. All zero, false and empty until
// SetDefaultOptions assigns the fixed defaults.
struct Toption {
  std::int32_t NumberSize = 0;
  std::int32_t DateSize = 0;
  std::int32_t AnalogSizePercent = 0;
  std::int32_t CentreSize = 0;
  std::int32_t BigDotSize = 0;
  std::int32_t SmallDotSize = 0;
  TColor BigDotColor = 0;
  TColor SmallDotColor = 0;
  TColor DateColor = 0;
  TColor NumberColor = 0;
  TColor HourHandColor = 0;
  TColor MinuteHandColor = 0;
  TColor SecondHandColor = 0;
  TColor ClockColor = 0;
  Tdarst Display;

  bool operator==(const Toption&) const = default;
};

// Assigns the fixed defaults. The digital face's own inputs (ClockFontName,
// DigitalWidthPercent, DateFontName) have none and keep what they hold.
void SetDefaultOptions(Toption& options);

}  // namespace chronavia
