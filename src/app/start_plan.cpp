/*
 * Decides from the arguments what the program does at start, without doing it: the caller gets an
 * action, the split arguments, the face choices and the messages. The checks run in order of
 * precedence: a request for help or version, then a refusal, then notes on unknown options.
 */
#include "app/start_plan.h"

#include <optional>
#include <utility>
#include <variant>

#include "app/command_line.h"
#include "app/long_options.h"
#include "app/xscreensaver.h"
#include "saver/echoed_text.h"

namespace chronavia {

namespace {

std::string Refusal(const FaceOptionError& error) {
  return "chronavia: " + error.Option + ": " + error.Message;
}

}  // namespace

StartPlan PlanStart(std::span<const std::string> args) {
  SplitArguments split = SplitOptionValues(args);
  StartPlan plan;
  plan.Args = std::move(split.Args);
  // Asked before the refusal, so "--sweep=1 --help" still shows the usage.
  switch (FindRequest(plan.Args)) {
    case Request::Help:
      plan.Action = StartAction::ShowUsage;
      return plan;
    case Request::Version:
      plan.Action = StartAction::ShowVersion;
      return plan;
    case Request::None:
      break;
  }
  if (split.Refused) {
    plan.Action = StartAction::Refuse;
    plan.Messages = {Refusal(*split.Refused)};
    return plan;
  }
  // The other modes ignore the display options, as any argument they do not know.
  if (SelectMode(plan.Args) == Mode::FullScreen) {
    const auto parsed = ParseSaverChoices(plan.Args);
    const auto* error = std::get_if<FaceOptionError>(&parsed);
    const std::optional<FaceOptionError> windowError = WindowIdError(plan.Args);
    if (error || windowError) {
      plan.Action = StartAction::Refuse;
      // With both errors present, the one from the face choices is reported.
      plan.Messages = {Refusal(error ? *error : *windowError)};
      return plan;
    }
    // Cannot throw: the variant's error alternative has already returned above.
    plan.Choices = std::get<FaceChoices>(parsed);
  }
  // Reached in each mode; these messages leave the action as it is.
  for (const std::string& option : UnknownOptions(plan.Args)) {
    std::string line = "chronavia: ";
    line += EchoedText(option);
    line += ": unknown option, ignored";
    plan.Messages.push_back(std::move(line));
  }
  return plan;
}

}  // namespace chronavia
