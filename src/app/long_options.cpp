/*
 * Sorts the "--" arguments against one table of known options. SplitOptionValues comes first and
 * separates names from values; FindRequest and UnknownOptions then read its result through
 * ForEachOption, which steps over values, so that they agree on what is an option.
 */
#include "app/long_options.h"

#include <array>
#include <cstddef>
#include <utility>

#include "saver/echoed_text.h"

namespace chronavia {

namespace {

// TakesValue decides both whether "=" is split and whether the next argument is skipped, so a
// wrong flag here shifts how the rest is read.
constexpr std::array kKnownOptions{
    KnownOption{"--face", true},
    KnownOption{"--size", true},
    KnownOption{"--no-second-hand", false},
    KnownOption{"--sweep", false},
    KnownOption{"--no-numbers", false},
    KnownOption{"--no-date", false},
    KnownOption{"--shift", false},
    KnownOption{"--every-monitor", false},
    KnownOption{"--root", false},
    KnownOption{"--window-id", true},
    KnownOption{"--help", false},
    KnownOption{"--version", false},
};

bool IsLongOption(std::string_view arg) { return arg.starts_with("--"); }

// Calls visit(option) for each argument that stands as an option, not as the value of one.
template <class Visit>
void ForEachOption(std::span<const std::string> args, Visit visit) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsLongOption(args[i])) continue;
    visit(args[i]);
    // In "--face --help" the second argument is the value of the first and is not visited. An
    // option that stands last without its value simply ends the loop.
    if (const KnownOption* known = FindKnownOption(args[i]); known && known->TakesValue) ++i;
  }
}

}  // namespace

std::span<const KnownOption> KnownOptions() { return kKnownOptions; }

const KnownOption* FindKnownOption(std::string_view name) {
  for (const KnownOption& option : kKnownOptions) {
    if (option.Name == name) return &option;
  }
  return nullptr;
}

SplitArguments SplitOptionValues(std::span<const std::string> args) {
  SplitArguments split;
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    if (!IsLongOption(arg) || equals == std::string::npos) {
      split.Args.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(0, equals);
    const KnownOption* known = FindKnownOption(name);
    if (!known) {
      // Whole: what an unknown option carries is none of ours to read as an argument.
      split.Args.push_back(arg);
      continue;
    }
    if (!known->TakesValue) {
      // Later refusals are dropped; the first one in the arguments is reported.
      if (!split.Refused) {
        std::string message = "takes no value (";
        message += QuotedText(arg.substr(equals + 1));
        message += " given)";
        split.Refused = FaceOptionError{name, std::move(message)};
      }
      split.Args.push_back(arg);
      continue;
    }
    split.Args.push_back(name);
    // Only the first "=" splits: "--size=a=b" gives "a=b", and "--size=" gives an empty argument,
    // which still fills the value's place.
    split.Args.push_back(arg.substr(equals + 1));
  }
  return split;
}

Request FindRequest(std::span<const std::string> args) {
  Request request = Request::None;
  ForEachOption(args, [&request](const std::string& option) {
    // The visit goes on over the remaining options, so this check is what lets the first request
    // win.
    if (request != Request::None) return;
    if (option == "--help") request = Request::Help;
    if (option == "--version") request = Request::Version;
  });
  return request;
}

std::vector<std::string> UnknownOptions(std::span<const std::string> args) {
  std::vector<std::string> unknown;
  ForEachOption(args, [&unknown](const std::string& option) {
    // "--sweep=1" stays whole after the split and so would be listed here as "--sweep"; PlanStart
    // refuses it before it asks for unknown options.
    if (!FindKnownOption(option)) unknown.push_back(option.substr(0, option.find('=')));
  });
  return unknown;
}

}  // namespace chronavia
