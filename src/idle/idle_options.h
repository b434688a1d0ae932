#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/messages.h"
#include "cli/option_table.h"

namespace chronavia {

// What chronavia-idle is asked to do.
struct IdleOptions {
  std::chrono::seconds After{kDefaultWaitSeconds};
  // The saver's arguments: "/s" and the display options given, one word each.
  std::vector<std::string> SaverArgs{"/s"};
  bool Help = false;
  bool Version = false;
};

// Reads the arguments after the program name by the options' table: --help and --version win;
// then a switch given a value, an unknown option, an argument that is no option and the first
// bad value are refused. A later value wins over an earlier one.
std::variant<IdleOptions, Refusal> ParseIdleOptions(std::span<const std::string> args);

// The words of the options file: options as on the command line, any number to a line,
// separated by blanks; "#" at the start of a word makes the rest of the line a comment.
std::vector<std::string> OptionFileWords(std::string_view text);

// Where the options file is: $XDG_CONFIG_HOME/chronavia/idle.conf, or under ~/.config where
// that is unset or not absolute. Empty where neither variable helps.
std::string OptionFilePath(const char* configHome, const char* home);

// What "chronavia-idle --help" prints.
std::string IdleUsage();

}  // namespace chronavia
