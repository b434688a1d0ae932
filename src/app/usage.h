#pragma once

#include <string>

namespace chronavia {

// What "chronavia --help" prints: the modes, the display options with their ranges, where each
// screen-saver host keeps its settings, and the exit codes.
std::string UsageText();

// What "chronavia --version" prints: the product's name and version, one line.
std::string VersionText();

}  // namespace chronavia
