#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace chronavia {

// Raised when a text is no integer; the message names the text.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
};

// A 32-bit integer as a host writes a window handle: leading spaces, an optional sign, then
// decimal digits, or hexadecimal ones behind "$", "x" or "0x"; nothing behind the number.
// Decimal values must fit the signed range, hexadecimal ones 32 bits. nullopt otherwise.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ParseInteger, raising ConversionError where it gives nothing.
std::int32_t StrToInt(std::string_view text);

}  // namespace chronavia
