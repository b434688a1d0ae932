/*
 * Holds signed 32-bit coordinates that start at (0, 0) and compare by value.
 */
#pragma once

#include <cstdint>

namespace chronavia {

struct Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace chronavia
