#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/option_table.h"

namespace chronavia {

// A known option as given, with its value; none where it takes none or the arguments ended.
struct GivenOption {
  const OptionSpec* Spec;
  std::string Name;  // as given, without "=value"
  std::optional<std::string> Value;
};

// A program's arguments read against the table.
struct ReadArguments {
  // The arguments with each "--option=value" of a known option as "--option" and "value", the
  // form the modes read.
  std::vector<std::string> Args;
  std::vector<GivenOption> Given;    // the known options, in their order
  std::vector<std::string> Unknown;  // arguments that start with "--" and are none of them
  std::vector<std::string> Others;   // the rest: no option, nor the value of one
  // The first switch given a value ("--shift=1"): it stays whole in Args and is not given, so
  // that nothing reads it as given.
  std::optional<Refusal> Refused;
};

// A known option takes the argument behind it as its value, whatever it is; "--option=value"
// gives it behind "=" (only options that start with "--" split, at the first "="). An unknown
// option stays whole, without its value in Unknown.
ReadArguments ReadOptions(Program program, std::span<const std::string> args);

// The first --help or --version given, or null.
const GivenOption* FindRequest(const ReadArguments& read);

// For the programs that take nothing they do not know: the switch given a value, else the
// first unknown option, else the first argument that is no option; none where all are known.
std::optional<Refusal> FirstUnreadArgument(const ReadArguments& read);

}  // namespace chronavia
