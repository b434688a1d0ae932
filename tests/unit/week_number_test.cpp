/*
 * Checks WeekNumber against ISO 8601 weeks in two ways: with a table of dates around the turn of
 * the year, where the week may belong to the neighbouring year, and with a day-by-day sweep
 * against a second calculation written here.
 */
#include "clock/week_number.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace chronavia {
namespace {

using namespace std::chrono;

struct WeekCase {
  const char* name;
  year_month_day date;
  std::int32_t week;
};

class WeekNumberTest : public testing::TestWithParam<WeekCase> {};

TEST_P(WeekNumberTest, IsoWeekAtTheTurnOfTheYear) {
  EXPECT_EQ(WeekNumber(GetParam().date), GetParam().week);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekNumberTest,
    testing::Values(WeekCase{"FridayFirstOfJanuary2021", 2021y / January / 1, 53},
                    WeekCase{"SundayThirdOfJanuary2010", 2010y / January / 3, 53},
                    WeekCase{"Thursday31December2020", 2020y / December / 31, 53},
                    WeekCase{"LeapYear2004StartedOnThursday", 2004y / December / 31, 53},
                    WeekCase{"Monday29December2025", 2025y / December / 29, 1},
                    WeekCase{"ThursdayFirstOfJanuary2026", 2026y / January / 1, 1},
                    WeekCase{"Monday7March2005", 2005y / March / 7, 10},
                    WeekCase{"SaturdayFirstOfJanuary2000", 2000y / January / 1, 52}),
    [](const auto& info) { return info.param.name; });

// Independently: the week of a date is the week of its Thursday, counted in its Thursday's year.
std::int32_t IsoWeekByThursday(sys_days date) {
  const weekday day{date};
  // iso_encoding runs from 1 for Monday to 7 for Sunday, so the shift goes from +3 to -3 and stays
  // within the week.
  const sys_days thursday = date + days{4 - static_cast<int>(day.iso_encoding())};
  const sys_days newYear{year_month_day{thursday}.year() / January / 1};
  // For Friday 2021-01-01 the Thursday is 2020-12-31, 365 days after its New Year: 365 / 7 + 1 =
  // 53. For Monday 2025-12-29 it is 2026-01-01, giving 0 / 7 + 1 = 1.
  return static_cast<std::int32_t>((thursday - newYear).count() / 7 + 1);
}

TEST(WeekNumberSweepTest, MatchesTheThursdayRuleFrom1900To2100) {
  for (sys_days date{1900y / January / 1}; date <= sys_days{2100y / December / 31};
       date += days{1}) {
    const year_month_day ymd{date};
    // ASSERT ends the sweep at the first wrong date; EXPECT could report over 73,000 of them.
    ASSERT_EQ(WeekNumber(ymd), IsoWeekByThursday(date))
        << static_cast<int>(ymd.year()) << "-" << static_cast<unsigned>(ymd.month()) << "-"
        << static_cast<unsigned>(ymd.day());
  }
}

}  // namespace
}  // namespace chronavia
