/*
 * Turns command-line arguments into a set of choices, and those into changed display settings.
 * ParseSaverChoices walks the arguments while ReadFaceOption takes one or two at a time and writes
 * into the shared FaceChoices; the first refused value ends the walk with its error.
 * ApplyFaceChoices then touches only the settings that a choice made affects.
 */
#include "saver/face_choices.h"

#include <charconv>
#include <system_error>

#include "saver/digital_face.h"
#include "saver/echoed_text.h"

namespace chronavia {

namespace {

// A whole decimal number, digits only, in [low, high].
std::optional<std::int32_t> Number(const std::string& text, std::int32_t low, std::int32_t high) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts a minus sign, so it is refused here; stop short of end catches trailing
  // text, as in "80%", and error catches overflow.
  if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::variant<std::size_t, FaceOptionError> ReadFaceOption(std::span<const std::string> args,
                                                          std::size_t at, FaceChoices& choices) {
  const std::string& option = args[at];
  bool* const flag = option == "--no-second-hand" ? &choices.NoSecondHand
                     : option == "--sweep"        ? &choices.Sweep
                     : option == "--no-numbers"   ? &choices.NoNumbers
                     : option == "--no-date"      ? &choices.NoDate
                     : option == "--shift"        ? &choices.Shift
                                                  : nullptr;
  if (flag) {
    *flag = true;
    return std::size_t{1};
  }
  if (option != "--face" && option != "--size") return std::size_t{0};
  // Checked before args[at + 1] is read. A following option counts as the value, so "--face
  // --shift" is refused as no face.
  if (at + 1 == args.size()) return FaceOptionError{option, "needs a value"};
  const std::string& value = args[at + 1];
  if (option == "--face") {
    if (value != "analog" && value != "digital") {
      return FaceOptionError{option, QuotedText(value) + " is no face (analog, digital)"};
    }
    choices.Digital = value == "digital";
  } else {
    // A repeated --size replaces the earlier one, and a refused value leaves SizePercent empty.
    choices.SizePercent = Number(value, kSmallestSizePercent, kLargestSizePercent);
    if (!choices.SizePercent) {
      return FaceOptionError{option, QuotedText(value) + " is no percentage from " +
                                         std::to_string(kSmallestSizePercent) + " to " +
                                         std::to_string(kLargestSizePercent)};
    }
  }
  return std::size_t{2};
}

std::variant<FaceChoices, FaceOptionError> ParseSaverChoices(std::span<const std::string> args) {
  FaceChoices choices;
  // The mode argument is none of them; an option in its place is read all the same.
  std::size_t at = 0;
  while (at < args.size()) {
    const auto read = ReadFaceOption(args, at, choices);
    if (const auto* error = std::get_if<FaceOptionError>(&read)) return *error;
    const std::size_t taken = std::get<std::size_t>(read);
    if (taken == 0 && args[at] == "--every-monitor") choices.EveryMonitor = true;
    // An unknown argument still advances by one, or the loop would never end; a value already
    // taken is skipped with its option.
    at += taken == 0 ? 1 : taken;
  }
  return choices;
}

// SizePercent, Shift and EveryMonitor are not carried into options; they stay in choices for the
// caller.
void ApplyFaceChoices(const FaceChoices& choices, Toption& options) {
  Tdarst& display = options.Display;
  if (choices.Digital) UseDigitalFace(options);
  if (choices.NoSecondHand) display.ShowSecondHand = false;
  if (choices.Sweep) display.DiscreteSeconds = false;
  if (choices.NoNumbers) display.ShowNumbers = false;
  if (choices.NoDate) display.ShowDate = false;
}

}  // namespace chronavia
