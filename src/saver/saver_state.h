#pragma once

#include <cstdint>

#include "clock/dial.h"

namespace chronavia {

// The layout metrics and frame memory of the full-screen saver, all zero at start but the
// analog face's size, which is its full size. A remembered mouse position exists only while
// MouseX and MouseY are both non-zero.
struct SaverState {
  std::int32_t ImageWidth = 0;
  std::int32_t ImageHeight = 0;
  std::int32_t CentreX = 0;
  std::int32_t CentreY = 0;
  std::int32_t MouseX = 0;
  std::int32_t MouseY = 0;
  std::int32_t Margin = 0;
  std::int32_t BigDot = 0;
  std::int32_t SmallDot = 0;
  std::int32_t CentreDot = 0;
  std::int32_t Diameter = 0;
  // Device pixels to a logical pixel of the window: the face at scale s is the face at scale 1
  // in a window of ImageWidth / s x ImageHeight / s, magnified s times. Margin and ShiftReach
  // are lengths of that face at scale 1.
  double Scale = 1;
  // The analog face's size in percent of its full size in the image, and how far the burn-in
  // guard walks from the face's place (0 without it), both for the image's current size.
  std::int32_t SizePercent = 100;
  std::int32_t ShiftReach = 0;
  // Where the burn-in guard has moved the whole face from its place.
  std::int32_t ShiftX = 0;
  std::int32_t ShiftY = 0;
  std::uint16_t LastSecond = 0;
  std::uint16_t LastMinute = 0;
  // Where the dots and the numbers stand, kept for the circles they were worked out for.
  DialMarks Dots{};
  DialMarks Numbers{};
};

}  // namespace chronavia
