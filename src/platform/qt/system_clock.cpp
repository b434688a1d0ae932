/*
 * Splits one reading of the real-time clock into local date and time fields, so that seconds and
 * milliseconds belong together.
 */
#include "platform/qt/system_clock.h"

#include <cstdint>
#include <ctime>

namespace chronavia::qt {

LocalTime SystemClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_hour),
          static_cast<std::uint16_t>(local.tm_min),
          // A leap second shows as 59.
          static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
          static_cast<std::uint16_t>(now.tv_nsec / 1000000)};
}

}  // namespace chronavia::qt
