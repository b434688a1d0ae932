#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chronavia {

// Splits a whole command line into arguments: blanks and control characters separate them,
// double quotes group blanks into an argument and are dropped. The first element is the
// program itself. A NUL ends the line.
std::vector<std::string> SplitCommandLine(std::string_view line);

enum class Mode { Configuration, Preview, FullScreen };

// Chooses the mode from the arguments behind the program name. Only the second character of
// the first argument counts, compared without regard to ASCII case; "C" wins before "P".
Mode SelectMode(std::span<const std::string> args);

}  // namespace chronavia
