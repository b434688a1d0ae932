#pragma once

#include <chrono>
#include <cstdint>

namespace chronavia {

// The ISO 8601 week number (1 to 53) of a date, by counting days from the Monday of week 1.
std::int32_t WeekNumber(std::chrono::year_month_day date);

}  // namespace chronavia
