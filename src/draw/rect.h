#pragma once

#include <cstdint>

namespace chronavia {

// A rectangle; right and bottom are exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

}  // namespace chronavia
