#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chronavia {

// An X window id has 29 bits: the server's resource ids keep the top three clear.
inline constexpr std::uint32_t kLargestWindowId = 0x1FFFFFFF;

// A window id as the screen-saver daemons pass one: decimal digits, or hexadecimal ones behind
// "0x" or "0X"; from 1 to kLargestWindowId. nullopt otherwise (a sign, a blank, "$").
std::optional<std::uint32_t> ReadWindowId(std::string_view text);

}  // namespace chronavia
