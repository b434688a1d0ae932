#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chronavia {

// The value of a run of digits in base 10 or 16 (either case), nothing else in it, at most
// limit. nullopt where it is empty, holds another character or goes past limit (any number of
// leading zeros is fine).
std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base,
                                        std::uint64_t limit);

// A whole decimal number as the Linux programs' options take one: digits only (no sign, no
// blank), leading zeros allowed, in [low, high]. nullopt otherwise.
std::optional<std::int32_t> ReadNumber(std::string_view text, std::int32_t low, std::int32_t high);

}  // namespace chronavia
