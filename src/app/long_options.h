#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saver/face_choices.h"

namespace chronavia {

// An option of the Linux program that starts with "--".
struct KnownOption {
  std::string_view Name;
  bool TakesValue;
};

// Every option the Linux program knows: the display options, the XScreenSaver hack's, --help
// and --version.
std::span<const KnownOption> KnownOptions();

// The known option of that name, or null.
const KnownOption* FindKnownOption(std::string_view name);

// The arguments with each "--option=value" of a known option as "--option" and "value", the
// form the modes read. A known option that takes no value stays whole when given one, so that
// nothing reads it as given, and is the first refusal; an unknown one stays whole.
struct SplitArguments {
  std::vector<std::string> Args;
  std::optional<FaceOptionError> Refused;
};
SplitArguments SplitOptionValues(std::span<const std::string> args);

enum class Request { None, Help, Version };

// The first --help or --version among the split arguments; the value of an option that takes
// one is no request.
Request FindRequest(std::span<const std::string> args);

// The arguments of the split ones that start with "--" and are no known option (nor the value
// of one), in their order, each without a value it carries behind "=".
std::vector<std::string> UnknownOptions(std::span<const std::string> args);

}  // namespace chronavia
