/*
 * Turns the command line into a StartPlan and leaves printing and exiting to the caller.
 * ReadOptions runs once, and the later steps work on its result. The order of the checks decides
 * which answer wins, since a request or a refusal returns at once.
 */
#include "app/start_plan.h"

#include <utility>
#include <variant>

#include "app/command_line.h"
#include "cli/display_options.h"
#include "cli/option_reader.h"

namespace chronavia {

namespace {

// Replaces the messages, so a refused plan carries exactly one line.
StartPlan Refused(StartPlan plan, const Refusal& refusal) {
  plan.Action = StartAction::Refuse;
  plan.Messages = {MessageLine(Program::Saver, RefusalText(refusal))};
  return plan;
}

}  // namespace

StartPlan PlanStart(std::span<const std::string> args, const char* xscreensaverWindow) {
  const ReadArguments read = ReadOptions(Program::Saver, args);
  StartPlan plan;
  plan.Args = read.Args;
  if (const GivenOption* request = FindRequest(read)) {
    plan.Action =
        request->Spec->Id == OptionId::Help ? StartAction::ShowUsage : StartAction::ShowVersion;
    return plan;
  }
  if (read.Refused) return Refused(std::move(plan), *read.Refused);
  // The other modes ignore the display options and the window, as any argument they do not
  // know.
  if (SelectMode(plan.Args) == Mode::FullScreen) {
    // Choices fill up option by option; a refused plan may still hold those read before the bad
    // one.
    for (const GivenOption& given : read.Given) {
      if (const auto refusal = ReadDisplayOption(Program::Saver, given, plan.Choices)) {
        return Refused(std::move(plan), *refusal);
      }
    }
    auto window = FindHackWindow(read, xscreensaverWindow);
    // The result holds either a refusal or an optional window, so the refusal must be ruled out
    // before std::get, which throws on the wrong alternative.
    if (const auto* refusal = std::get_if<Refusal>(&window)) {
      return Refused(std::move(plan), *refusal);
    }
    plan.Window = std::get<std::optional<HackWindow>>(std::move(window));
  }
  for (const std::string& option : read.Unknown) {
    plan.Messages.push_back(MessageLine(Program::Saver, UnknownOptionWarning(option)));
  }
  return plan;
}

std::string NoSuchWindowLine(const HackWindow& window) {
  return MessageLine(Program::Saver, RefusalText(NoSuchWindow(window)));
}

std::string NotWrittenLine(std::string_view reason) {
  return MessageLine(Program::Saver, NotWrittenText(reason));
}

}  // namespace chronavia
