#pragma once

#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace chronavia {

// One entry of a usage text: left indented by two, the help from the column behind it (on a
// line of its own where left reaches that far), wrapped at word boundaries to fit 80 columns.
std::string UsageRow(std::string_view left, std::string_view help);

// The rows of the table's options of that group that the program reads (aliases left out):
// each name with its value's placeholder, its help, and what its value may be.
std::string OptionRows(Program program, OptionGroup group);

}  // namespace chronavia
