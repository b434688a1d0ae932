#pragma once

#include <string>
#include <string_view>

#include "platform/locale.h"

namespace chronavia::qt {

// The weekday names and time separator of the C library's current LC_TIME, in UTF-8.
LocaleData ReadLocale();

// The separator behind the hour in a strftime time format ("%H.%M.%S" gives "."), or "".
std::string TimeSeparatorOfFormat(std::string_view format);

}  // namespace chronavia::qt
