#include "clock/week_number.h"

namespace chronavia {

using namespace std::chrono;

std::int32_t WeekNumber(year_month_day date) {
  const year y = date.year();
  const sys_days newYear{y / January / 1};
  const std::int32_t j = static_cast<std::int32_t>(weekday{newYear}.iso_encoding());  // Mon 1
  std::int32_t n = static_cast<std::int32_t>((sys_days{date} - newYear).count()) + 1;

  // Count from the Monday that begins week 1, the week holding the first Thursday.
  if (j >= 5) {
    n -= 8 - j;
  } else {
    n += j - 1;
  }
  if (n <= 0) return WeekNumber(year_month_day{(y - years{1}) / December / 31});

  std::int32_t w = n / 7 + (n % 7 != 0 ? 1 : 0);
  if (w > 52) {
    // The weekday of 31 December; from Monday to Wednesday it belongs to week 1 of the next year.
    const std::int32_t e = y.is_leap() ? j % 7 + 1 : j;
    if (e <= 3) w = 1;
  }
  return w;
}

}  // namespace chronavia
