/*
 * Picks base 16 or 10 by the prefix, leaves the upper bound to ReadDigits and refuses zero itself.
 */
#include "cli/window_id.h"

#include "cli/number.h"

namespace chronavia {

std::optional<std::uint32_t> ReadWindowId(std::string_view text) {
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  if (hex) text.remove_prefix(2);
  const auto value = ReadDigits(text, hex ? 16 : 10, kLargestWindowId);
  if (!value || *value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace chronavia
