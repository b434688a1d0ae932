/*
 * Converts between display options and FaceChoices in both directions. ReadDisplayOption takes one
 * given option at a time and changes the choices in place, so the order of calls decides which
 * value stays. DisplayOptionWords walks the option table and turns the choices back into
 * arguments. Both find a switch's field through Switch, so a flag added there is read and written
 * alike.
 */
#include "cli/display_options.h"

#include "cli/number.h"

namespace chronavia {

namespace {

// The pointer leads into choices and lives no longer than it; null marks an option that is no
// display switch.
bool* Switch(OptionId id, FaceChoices& choices) {
  switch (id) {
    case OptionId::NoSecondHand:
      return &choices.NoSecondHand;
    case OptionId::Sweep:
      return &choices.Sweep;
    case OptionId::NoNumbers:
      return &choices.NoNumbers;
    case OptionId::NoDate:
      return &choices.NoDate;
    case OptionId::Shift:
      return &choices.Shift;
    case OptionId::EveryMonitor:
      return &choices.EveryMonitor;
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Refusal> ReadDisplayOption(Program program, const GivenOption& given,
                                         FaceChoices& choices) {
  const OptionSpec& spec = *given.Spec;
  if (spec.Group != OptionGroup::Display) return std::nullopt;
  if (bool* const flag = Switch(spec.Id, choices)) {
    *flag = true;
    return std::nullopt;
  }
  if (!given.Value) return NoValue(program, given.Name, spec.Value);
  const std::string& value = *given.Value;
  if (spec.Id == OptionId::Face) {
    const auto face = ReadFace(value, program);
    if (!face) return BadValue(program, given.Name, spec.Value, value);
    // Assigned for each face, so a later "--face analog" undoes an earlier "--face digital".
    choices.Digital = *face == FaceName::Digital;
  } else if (spec.Id == OptionId::Size) {
    choices.SizePercent = ReadNumber(value, kSmallestSizePercent, kLargestSizePercent);
    if (!choices.SizePercent) return BadValue(program, given.Name, spec.Value, value);
  }
  return std::nullopt;
}

std::vector<std::string> DisplayOptionWords(const FaceChoices& choices) {
  std::vector<std::string> words;
  // Switch needs a mutable object, and choices is const.
  FaceChoices copy = choices;
  for (const OptionSpec& spec : OptionTable()) {
    // Skipping aliases keeps one choice from being written under two names.
    if (spec.Group != OptionGroup::Display || spec.Alias || !spec.Saver) continue;
    if (const bool* const flag = Switch(spec.Id, copy)) {
      if (*flag) words.emplace_back(spec.Name);
    } else if (spec.Id == OptionId::Face && choices.Digital) {
      // Analog is the default and needs no words.
      words.emplace_back(spec.Name);
      words.emplace_back("digital");
    } else if (spec.Id == OptionId::Size && choices.SizePercent) {
      words.emplace_back(spec.Name);
      words.push_back(std::to_string(*choices.SizePercent));
    }
  }
  return words;
}

}  // namespace chronavia
