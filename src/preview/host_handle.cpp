/*
 * Turns text into a 32-bit integer, read as decimal, or as hexadecimal after $, x or 0x, with
 * leading spaces and one sign allowed. ParseInteger answers bad text with nullopt; StrToInt builds
 * on it and throws a ConversionError with a German message instead.
 */
#include "preview/host_handle.h"

#include <cstddef>
#include <string>

namespace chronavia {

namespace {

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
  // Empty text, or spaces, a sign or a prefix with no digit behind them, is no number.
  if (i == text.size()) return std::nullopt;

  // In decimal "-2147483648" just fits and "2147483648" does not; hexadecimal may fill all 32 bits
  // with either sign.
  const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hex);
    // Trailing spaces end up here too and make the text invalid.
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Tested after each digit, so value stays within 32 bits and the next product cannot overflow,
    // however long the text is.
    if (value > limit) return std::nullopt;
  }
  // Hexadecimal digits give the 32-bit pattern; the sign then negates it.
  const auto pattern = static_cast<std::uint32_t>(value);
  // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. The negation is unsigned, so it is also defined
  // for 0x80000000.
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = ParseInteger(text)) return *value;
  throw ConversionError(text);
}

}  // namespace chronavia
