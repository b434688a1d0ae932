#pragma once

#include <cstdint>

namespace chronavia {

// The local date and time of day, as the platform's clock reads it.
struct LocalTime {
  std::int32_t Year = 0;
  std::uint16_t Month = 0;  // 1 to 12
  std::uint16_t Day = 0;    // 1 to 31
  std::uint16_t Hour = 0;   // 0 to 23
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
};

}  // namespace chronavia
