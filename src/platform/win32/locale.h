#pragma once

#include "platform/locale.h"

namespace chronavia::win32 {

// The weekday names and time separator of the user's locale.
LocaleData ReadLocale();

}  // namespace chronavia::win32
