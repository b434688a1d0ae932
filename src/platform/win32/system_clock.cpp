/*
 * Gives the current local time from Windows, split into fields from the year down to milliseconds.
 */
#include "platform/win32/system_clock.h"

#include <windows.h>

namespace chronavia::win32 {

LocalTime SystemClock::Now() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace chronavia::win32
