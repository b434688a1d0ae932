#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chronavia {

// A whole decimal number as the Linux programs' options take one: digits only (no sign, no
// blank), leading zeros allowed, in [low, high]. nullopt otherwise.
std::optional<std::int32_t> ReadNumber(std::string_view text, std::int32_t low, std::int32_t high);

}  // namespace chronavia
