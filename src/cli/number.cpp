/*
 * Turns digits into numbers under a limit; ReadNumber adds a lower bound to ReadDigits.
 */
#include "cli/number.h"

namespace chronavia {

namespace {

// Gives -1 for a character that is no digit of the base; letters count in base 16 only.
int DigitValue(char c, unsigned base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base,
                                        std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    // Checked at each digit, so that no count of digits overflows.
    value = value * base + static_cast<std::uint64_t>(digit);
    // With limit 100, "1000" passes 1, 10 and 100 and fails at 1000, while leading zeros leave the
    // value at 0.
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> ReadNumber(std::string_view text, std::int32_t low, std::int32_t high) {
  // A negative high would become a huge limit in the cast below.
  if (high < 0) return std::nullopt;
  const auto value = ReadDigits(text, 10, static_cast<std::uint64_t>(high));
  if (!value || static_cast<std::int64_t>(*value) < low) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

}  // namespace chronavia
