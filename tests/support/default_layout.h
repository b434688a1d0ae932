#pragma once

#include <cstdint>

#include "saver/saver_state.h"

namespace chronavia {

// The saver state as activation leaves it with the default settings on an image of that size.
inline SaverState DefaultLayout(std::int32_t width, std::int32_t height) {
  return {.ImageWidth = width,
          .ImageHeight = height,
          .CentreX = width / 2,
          .CentreY = height / 2,
          .Margin = 40,
          .BigDot = 9,
          .SmallDot = 3,
          .CentreDot = 11};
}

}  // namespace chronavia
