#pragma once

#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace chronavia {

// "chronavia", "chronavia-snapshot" or "chronavia-idle", as each program's messages begin.
std::string_view ProgramName(Program program);

// A line for standard error, without the line break: "chronavia: " and the text.
std::string MessageLine(Program program, std::string_view text);

// A command line that is not taken. Option and Value are as given (Option also an
// environment variable's name); the text quotes them cleaned and cut.
struct Refusal {
  enum class Kind {
    BadValue,            // invalid value 'V' for OPTION (VALID)
    NoValue,             // missing value for OPTION (VALID)
    UnknownOption,       // unknown option 'OPTION'
    UnexpectedArgument,  // unexpected argument 'VALUE'
    MissingOption,       // missing option OPTION (VALID)
  };
  Kind What;
  std::string Option;
  std::string Value;
  std::string Valid;  // what is valid, or why the value is not taken

  bool operator==(const Refusal&) const = default;
};

// The text of the refusal, without the program's name.
std::string RefusalText(const Refusal& refusal);

// A bad value of an option of that kind, with what the kind takes; and one that is missing.
Refusal BadValue(Program program, std::string_view option, ValueKind kind, std::string_view value);
Refusal NoValue(Program program, std::string_view option, ValueKind kind);

// The warning of the saver, which runs on.
std::string UnknownOptionWarning(std::string_view option);

// A file that could not be written; reason as the system says it. The path is not cut.
std::string CannotWriteText(std::string_view path, std::string_view reason);

// An answer (--help, --version) that standard output did not take; reason as strerror says it.
std::string NotWrittenText(std::string_view reason);

}  // namespace chronavia
