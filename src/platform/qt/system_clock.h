#pragma once

#include "platform/clock.h"

namespace chronavia::qt {

// The local wall-clock time, through the C library (so faketime can pin it in tests).
class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
};

}  // namespace chronavia::qt
