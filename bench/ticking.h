#pragma once

// What the saver benchmarks share: a clock that the benchmark moves on a second at a time,
// and a count of what each tick hands to the screen.

#include <cstdint>
#include <vector>

#include "draw/rect.h"
#include "platform/clock.h"

namespace chronavia {

// Starts at 10:08:30 and wraps at midnight.
class TickingClock final : public Clock {
 public:
  LocalTime Now() const override { return now_; }
  void NextSecond() {
    seconds_ = (seconds_ + 1) % 86400;
    now_.Hour = static_cast<std::uint16_t>(seconds_ / 3600);
    now_.Minute = static_cast<std::uint16_t>(seconds_ / 60 % 60);
    now_.Second = static_cast<std::uint16_t>(seconds_ % 60);
  }

 private:
  std::int32_t seconds_ = 10 * 3600 + 8 * 60 + 30;
  LocalTime now_{2005, 3, 7, 10, 8, 30, 0};
};

// The parts a saver window was handed to repaint, and their pixels.
struct HandedOver {
  double Parts = 0;
  double Pixels = 0;

  void Count(const std::vector<TRect>& parts) {
    Parts += static_cast<double>(parts.size());
    for (const TRect& part : parts) {
      Pixels += static_cast<double>(part.Right - part.Left) * (part.Bottom - part.Top);
    }
  }
};

}  // namespace chronavia
