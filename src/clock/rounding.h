#pragma once

#include <cmath>
#include <cstdint>

namespace chronavia {

// Nearest integer, an exact half to the even neighbour (the default rounding mode).
inline std::int32_t RoundToEven(long double value) {
  return static_cast<std::int32_t>(std::nearbyintl(value));
}

}  // namespace chronavia
