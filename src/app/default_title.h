#pragma once

#include <string>
#include <string_view>

namespace chronavia {

// The application title before the program assigns its own: the executable's file name up to
// its first ".", lower case behind the first character ("C:\Savers\SAMPLE.SCR" gives "Sample").
std::string DefaultTitle(std::string_view modulePath);

}  // namespace chronavia
