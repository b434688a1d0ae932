/*
 * Reads a span of number and unit pairs from left to right, adds them up in seconds and checks the
 * range on the sum alone.
 */
#include "cli/duration.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "cli/number.h"

namespace chronavia {

namespace {

struct Unit {
  char Letter;
  std::int64_t Seconds;
};

constexpr std::array kUnits{Unit{'h', 3600}, Unit{'m', 60}, Unit{'s', 1}};

// No part may pass a day's worth of seconds by much, so that the sum cannot overflow.
constexpr std::uint64_t kLargestPart = 1'000'000'000;

}  // namespace

std::optional<std::chrono::seconds> ReadDuration(std::string_view text, std::chrono::seconds low,
                                                 std::chrono::seconds high) {
  if (text.empty()) return std::nullopt;
  std::int64_t total = 0;
  // The first unit still allowed. In "1h30m" the h moves it to 1 and the m to 2; in "30m1h" it is
  // 2 after the m, so the h is no longer found.
  std::size_t nextUnit = 0;
  while (!text.empty()) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Refuses a unit without a number ("h") and a number without a unit ("30").
    if (digits == 0 || digits == text.size()) return std::nullopt;
    const auto number = ReadDigits(text.substr(0, digits), 10, kLargestPart);
    if (!number) return std::nullopt;
    std::size_t unit = nextUnit;
    while (unit < kUnits.size() && kUnits[unit].Letter != text[digits]) ++unit;
    if (unit == kUnits.size()) return std::nullopt;
    total += static_cast<std::int64_t>(*number) * kUnits[unit].Seconds;
    nextUnit = unit + 1;
    text.remove_prefix(digits + 1);
  }
  const std::chrono::seconds span{total};
  if (span < low || span > high) return std::nullopt;
  return span;
}

}  // namespace chronavia
