/*
 * Reads a window handle from text: spaces, sign and hexadecimal prefix are passed over in that
 * order, and ReadDigits gets the rest with a limit. ParseInteger reports failure as nullopt, which
 * StrToInt turns into an exception naming the text.
 */
#include "preview/host_handle.h"

#include <cstddef>
#include <string>

#include "cli/number.h"

namespace chronavia {

namespace {

std::string ConversionMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message.push_back('\'');
  message.append(text);
  message.append("' ist kein g\xC3\xBCltiger Integerwert");
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(ConversionMessage(text)) {}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // The limit is for the digits without their sign: -2147483648 fits as 0x80000000, while
  // 2147483648 gives nullopt.
  const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  const auto value = ReadDigits(text.substr(i), hex ? 16 : 10, limit);
  if (!value) return std::nullopt;
  // Hexadecimal digits give the 32-bit pattern; the sign then negates it.
  const auto pattern = static_cast<std::uint32_t>(*value);
  // Subtracting unsigned wraps where negating a signed minimum would overflow: "-$FFFFFFFF" gives
  // 0 - 0xFFFFFFFF = 1.
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = ParseInteger(text)) return *value;
  throw ConversionError(text);
}

}  // namespace chronavia
