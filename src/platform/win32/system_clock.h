/*
 * Declares the Clock whose time is the local time of Windows.
 */
#pragma once

#include "platform/clock.h"

namespace chronavia::win32 {

class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
};

}  // namespace chronavia::win32
