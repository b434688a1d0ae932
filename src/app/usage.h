#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chronavia {

// What "chronavia --help" prints: the modes, the display options with their ranges, where each
// screen-saver host keeps its settings, and the exit codes.
std::string UsageText();

// What "chronavia --version" prints: the product's name and version, one line.
std::string VersionText();
// The same line for that name and version: "Chronavia Free 2.2.10.85\n".
std::string VersionText(std::string_view name, const std::array<std::uint16_t, 4>& version);

}  // namespace chronavia
