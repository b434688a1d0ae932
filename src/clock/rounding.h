#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace chronavia {

// The dial, margin and rounding arithmetic is done in x87 extended precision; with a shorter
// long double another compiler would move pixels without a word.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

// Nearest integer, an exact half to the even neighbour (the default rounding mode).
inline std::int32_t RoundToEven(long double value) {
  return static_cast<std::int32_t>(std::nearbyintl(value));
}

}  // namespace chronavia
