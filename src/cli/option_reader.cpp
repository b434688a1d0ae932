/*
 * Sorts a command line against the option table in one pass. ReadOptions puts known options with
 * their values into Given, the rest into Unknown or Others, and rebuilds the whole line in Args.
 * FindRequest and FirstUnreadArgument then query that result without parsing again.
 */
#include "cli/option_reader.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace chronavia {

namespace {

bool IsLongOption(std::string_view arg) { return arg.starts_with("--"); }

}  // namespace

ReadArguments ReadOptions(Program program, std::span<const std::string> args) {
  ReadArguments read;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Without a split this is npos, and substr then takes the whole argument; "-o=x" is therefore
    // looked up as it stands.
    const std::size_t equals = IsLongOption(arg) ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const OptionSpec* spec = FindOption(program, name);
    if (!spec) {
      (IsLongOption(arg) ? read.Unknown : read.Others).push_back(name);
      // Whole: what an unknown option carries is none of ours to read as an argument.
      read.Args.push_back(arg);
      continue;
    }
    if (equals != std::string::npos) {
      if (spec->Value == ValueKind::None) {
        if (!read.Refused) {
          read.Refused = BadValue(program, name, spec->Value, arg.substr(equals + 1));
        }
        read.Args.push_back(arg);
        continue;
      }
      // "--size=" gives an empty value here, which differs from no value at all.
      read.Given.push_back({spec, name, arg.substr(equals + 1)});
      read.Args.push_back(name);
      read.Args.push_back(arg.substr(equals + 1));
      continue;
    }
    read.Args.push_back(arg);
    GivenOption given{spec, name, std::nullopt};
    if (spec->Value != ValueKind::None && i + 1 < args.size()) {
      // The increment keeps the value from being read as an option too: in "--face --sweep" the
      // face gets "--sweep" and no sweep is given.
      given.Value = args[++i];
      read.Args.push_back(*given.Value);
    }
    read.Given.push_back(std::move(given));
  }
  return read;
}

const GivenOption* FindRequest(const ReadArguments& read) {
  for (const GivenOption& given : read.Given) {
    // The pointer leads into read.Given and is valid only while that vector is unchanged.
    if (given.Spec->Id == OptionId::Help || given.Spec->Id == OptionId::Version) return &given;
  }
  return nullptr;
}

std::optional<Refusal> FirstUnreadArgument(const ReadArguments& read) {
  // The order is by kind, not by position: for "foo --bar" the answer names --bar.
  if (read.Refused) return read.Refused;
  if (!read.Unknown.empty()) return Refusal{Refusal::Kind::UnknownOption, read.Unknown[0], {}, {}};
  if (read.Others.empty()) return std::nullopt;
  const std::string& other = read.Others[0];
  if (other.starts_with('-')) return Refusal{Refusal::Kind::UnknownOption, other, {}, {}};
  return Refusal{Refusal::Kind::UnexpectedArgument, {}, other, {}};
}

}  // namespace chronavia
