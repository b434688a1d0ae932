#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace chronavia {

// A time span as "30s", "5m", "1h" or "1h30m": whole numbers, each followed by its unit, the
// units h, m and s at most once each and in that order. nullopt for anything else, or outside
// [low, high].
std::optional<std::chrono::seconds> ReadDuration(std::string_view text, std::chrono::seconds low,
                                                 std::chrono::seconds high);

}  // namespace chronavia
