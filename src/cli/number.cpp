#include "cli/number.h"

#include <cstdint>

namespace chronavia {

std::optional<std::int32_t> ReadNumber(std::string_view text, std::int32_t low, std::int32_t high) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Past every 32-bit limit it stays there, so that no count of digits overflows.
    if (value <= INT32_MAX) value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace chronavia
