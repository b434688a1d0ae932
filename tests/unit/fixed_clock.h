#pragma once

#include <cstddef>
#include <vector>

#include "platform/clock.h"

namespace chronavia {

// A clock pinned to one time, or stepping through a list of readings (the last one repeats).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime time) : readings_{time} {}
  explicit FixedClock(std::vector<LocalTime> readings) : readings_(std::move(readings)) {}

  LocalTime Now() const override {
    const std::size_t index = next_ < readings_.size() ? next_ : readings_.size() - 1;
    ++next_;
    return readings_[index];
  }

  void Set(LocalTime time) {
    readings_ = {time};
    next_ = 0;
  }

 private:
  std::vector<LocalTime> readings_;
  mutable std::size_t next_ = 0;
};

}  // namespace chronavia
