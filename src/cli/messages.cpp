/*
 * Builds the texts that the programs print, without line breaks. BadValue and NoValue fill a
 * Refusal, including the valid values for that program, so RefusalText can word it later without
 * knowing the program. MessageLine then puts the program's name in front of a text.
 */
#include "cli/messages.h"

#include "cli/echoed_text.h"

namespace chronavia {

std::string_view ProgramName(Program program) {
  switch (program) {
    // Leaves the switch for the shared return at the end, which also serves a value outside the
    // enumerators.
    case Program::Saver:
      break;
    case Program::Snapshot:
      return "chronavia-snapshot";
    case Program::Idle:
      return "chronavia-idle";
  }
  return "chronavia";
}

std::string MessageLine(Program program, std::string_view text) {
  std::string line(ProgramName(program));
  line += ": ";
  line += text;
  return line;
}

std::string RefusalText(const Refusal& refusal) {
  // The names of known options and variables are ours; anything else given is echoed.
  switch (refusal.What) {
    case Refusal::Kind::BadValue:
      // With "--size 7" this gives: invalid value '7' for --size (30-100).
      return "invalid value " + QuotedText(refusal.Value) + " for " + refusal.Option + " (" +
             refusal.Valid + ")";
    case Refusal::Kind::NoValue:
      return "missing value for " + refusal.Option + " (" + refusal.Valid + ")";
    case Refusal::Kind::UnknownOption:
      return "unknown option " + QuotedText(refusal.Option);
    case Refusal::Kind::UnexpectedArgument:
      return "unexpected argument " + QuotedText(refusal.Value);
    case Refusal::Kind::MissingOption:
      return "missing option " + refusal.Option + " (" + refusal.Valid + ")";
  }
  // Reached only by a Kind outside the enumerators; a new Kind needs its own case above.
  return {};
}

Refusal BadValue(Program program, std::string_view option, ValueKind kind, std::string_view value) {
  return {Refusal::Kind::BadValue, std::string(option), std::string(value),
          ValidValues(kind, program)};
}

Refusal NoValue(Program program, std::string_view option, ValueKind kind) {
  // Value stays empty, as nothing was given to quote.
  return {Refusal::Kind::NoValue, std::string(option), {}, ValidValues(kind, program)};
}

std::string UnknownOptionWarning(std::string_view option) {
  return "unknown option " + QuotedText(option) + ", ignored";
}

std::string CannotWriteText(std::string_view path, std::string_view reason) {
  return "cannot write '" + CleanedText(path) + "': " + std::string(reason);
}

std::string NotWrittenText(std::string_view reason) {
  return "cannot write to standard output: " + std::string(reason);
}

}  // namespace chronavia
