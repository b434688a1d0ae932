/*
 * Derives the offset from the date and minute alone and keeps no state, so the same time and reach
 * give the same place.
 */
#include "saver/burn_in_shift.h"

#include <algorithm>
#include <chrono>

namespace chronavia {

std::int32_t BurnInReach(std::int32_t screenHeight) { return std::max(1, screenHeight / 100); }

Point BurnInShift(const LocalTime& now, std::int32_t wantedReach) {
  using namespace std::chrono;
  const std::int32_t reach = std::max(1, wantedReach);
  const std::int64_t days =
      sys_days{year{now.Year} / month{now.Month} / day{now.Day}}.time_since_epoch().count();
  const std::int64_t minutes = days * 24 * 60 + now.Hour * 60 + now.Minute;
  const std::int64_t round = 4 * std::int64_t{reach};
  // The second modulo lifts the negative remainder of a date before 1970 into 0 to round - 1. With
  // reach 10, round is 40; step 25 gives side 2, along 5, so {-5, 5}.
  const auto step = static_cast<std::int32_t>(((minutes % round) + round) % round);
  const std::int32_t side = step / reach;
  const std::int32_t along = step % reach;
  // The four sides, from the top corner clockwise (y grows downwards).
  switch (side) {
    case 0:
      return {along, along - reach};
    case 1:
      return {reach - along, along};
    case 2:
      return {-along, reach - along};
    default:
      return {along - reach, -along};
  }
}

}  // namespace chronavia
