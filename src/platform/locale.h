#pragma once

#include <array>
#include <string>

namespace chronavia {

// What the clock texts take from the user's locale. Empty where the locale gives nothing.
struct LocaleData {
  std::array<std::string, 7> DayNames;  // full names, Sunday first
  std::string TimeSeparator;

  bool operator==(const LocaleData&) const = default;
};

}  // namespace chronavia
