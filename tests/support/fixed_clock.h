#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// The reading of a local clock that shows the given moment (counted as local time).
inline LocalTime ReadingAt(std::chrono::sys_seconds local) {
  using namespace std::chrono;
  const year_month_day date{floor<days>(local)};
  const hh_mm_ss time{local - floor<days>(local)};
  return {static_cast<int>(date.year()),
          static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
          static_cast<std::uint16_t>(static_cast<unsigned>(date.day())),
          static_cast<std::uint16_t>(time.hours().count()),
          static_cast<std::uint16_t>(time.minutes().count()),
          static_cast<std::uint16_t>(time.seconds().count()),
          0};
}

}  // namespace chronavia
