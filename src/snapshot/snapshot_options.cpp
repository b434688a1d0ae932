/*
 * Turns the command line of the snapshot tool into a filled set of options or the first error met,
 * reading from left to right. Each argument that is not claimed for the snapshot itself is offered
 * to ReadFaceOption, and what that does not take is matched against the options handled here, each
 * of which needs a value. Number does the digit and range checks for sizes, resolution and,
 * through Field, the parts of a time. A help option ends the reading at once, so nothing after it
 * is checked and no output file is demanded.
 */
#include "snapshot/snapshot_options.h"

#include <charconv>
#include <chrono>
#include <cstddef>
#include <string_view>

#include "saver/echoed_text.h"

namespace chronavia {

const char kSnapshotUsage[] =
    "usage: chronavia-snapshot [--face analog|digital|preview] "
    "[--time \"YYYY-MM-DD HH:MM:SS[.mmm]\"] [--size WxH] [--dpi N]\n"
    "                          [--no-second-hand] [--sweep] [--no-numbers] [--no-date]\n"
    "                          [--size PERCENT] [--shift] -o FILE.png\n";

namespace {

// A whole decimal number in [low, high], digits only.
std::optional<std::int32_t> Number(std::string_view text, std::int32_t low, std::int32_t high) {
  // Nine digits at most stay below the 32-bit limit (999999999 fits), so the conversion cannot
  // overflow and its result needs no check.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    // from_chars alone would accept a minus sign and would read "12x" as 12.
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Fixed-width digits at a position of the text.
std::optional<std::int32_t> Field(std::string_view text, std::size_t at, std::size_t width,
                                  std::int32_t low, std::int32_t high) {
  // Keeps substr from throwing or from handing on fewer digits than the field has.
  if (at + width > text.size()) return std::nullopt;
  return Number(text.substr(at, width), low, high);
}

}  // namespace

std::optional<LocalTime> ParseSnapshotTime(const std::string& text) {
  const std::string_view t = text;
  // "YYYY-MM-DD HH:MM:SS" is 19 characters; separators at fixed places.
  if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') {
    return std::nullopt;
  }
  const auto year = Field(t, 0, 4, 1, 9999);
  const auto month = Field(t, 5, 2, 1, 12);
  const auto day = Field(t, 8, 2, 1, 31);
  const auto hour = Field(t, 11, 2, 0, 23);
  const auto minute = Field(t, 14, 2, 0, 59);
  const auto second = Field(t, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  using namespace std::chrono;
  // The field ranges let day 31 pass in every month; the calendar check refuses 2023-02-29 and
  // accepts 2024-02-29.
  if (!year_month_day{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                      std::chrono::day{static_cast<unsigned>(*day)}}
           .ok()) {
    return std::nullopt;
  }
  std::int32_t millisecond = 0;
  if (t.size() > 19) {
    // The text has at least 20 characters here, so substr cannot throw; a lone dot at the end
    // leaves an empty fraction, which is refused.
    const std::string_view fraction = t.substr(20);
    if (t[19] != '.' || fraction.empty() || fraction.size() > 3) return std::nullopt;
    const auto digits = Number(fraction, 0, 999);
    if (!digits) return std::nullopt;
    millisecond = *digits;
    // Scaled by the number of digits, not by the value: ".05" reads as 5 and is multiplied once,
    // giving 50 ms.
    for (std::size_t i = fraction.size(); i < 3; ++i) millisecond *= 10;  // ".5" is 500 ms
  }
  return LocalTime{*year,
                   static_cast<std::uint16_t>(*month),
                   static_cast<std::uint16_t>(*day),
                   static_cast<std::uint16_t>(*hour),
                   static_cast<std::uint16_t>(*minute),
                   static_cast<std::uint16_t>(*second),
                   static_cast<std::uint16_t>(millisecond)};
}

std::variant<SnapshotOptions, SnapshotError> ParseSnapshotOptions(
    const std::vector<std::string>& args) {
  SnapshotOptions options;
  bool haveOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "-h" || option == "--help") {
      options.Help = true;
      return options;
    }
    // The saver's face options, read as the saver reads them; the preview is the snapshot's
    // own face, and a size with an x is the picture's, not the clock's.
    const bool own =
        i + 1 < args.size() && ((option == "--face" && args[i + 1] == "preview") ||
                                (option == "--size" && args[i + 1].find('x') != std::string::npos));
    // "--size 1920x1080" skips the face reader, while "--size 80" is offered to it.
    if (!own) {
      const auto read = ReadFaceOption(args, i, options.Choices);
      if (const auto* error = std::get_if<FaceOptionError>(&read)) {
        return SnapshotError{error->Option, error->Message};
      }
      // Zero taken means that the argument is no face option, and it falls through to the checks
      // below.
      if (const std::size_t taken = std::get<std::size_t>(read); taken > 0) {
        if (option == "--face") {
          // Face follows the choice just read, so a later --face replaces an earlier one, preview
          // included.
          options.Face = options.Choices.Digital ? SnapshotFace::kDigital : SnapshotFace::kAnalog;
        }
        // The loop's own increment accounts for one argument, so two taken move the index by one
        // here.
        i += taken - 1;
        continue;
      }
    }
    if (option != "--face" && option != "--time" && option != "--size" && option != "--dpi" &&
        option != "-o") {
      return SnapshotError{EchoedText(option), "unknown option"};
    }
    if (i + 1 == args.size()) return SnapshotError{option, "needs a value"};
    // The next argument is the value whatever it looks like: "-o -h" names a file "-h" and does
    // not ask for help.
    const std::string& value = args[++i];
    if (option == "--face") {
      // Only Face changes; the choices gathered from other options stay as they are.
      options.Face = SnapshotFace::kPreview;
    } else if (option == "--time") {
      options.Time = ParseSnapshotTime(value);
      if (!options.Time) {
        return SnapshotError{
            option, QuotedText(value) + " is no time of the form YYYY-MM-DD HH:MM:SS[.mmm]"};
      }
    } else if (option == "--size") {
      // Without an x the height stays empty and the size is refused. The first x splits the text,
      // so "10x20x30" fails on the second part, "20x30", which is not digits only.
      const std::size_t x = value.find('x');
      const auto width = Number(std::string_view(value).substr(0, x), 1, kMaxSnapshotSide);
      const auto height = x == std::string::npos
                              ? std::nullopt
                              : Number(std::string_view(value).substr(x + 1), 1, kMaxSnapshotSide);
      if (!width || !height) {
        return SnapshotError{option, QuotedText(value) + " is no size WxH with sides from 1 to " +
                                         std::to_string(kMaxSnapshotSide)};
      }
      options.Width = *width;
      options.Height = *height;
    } else if (option == "--dpi") {
      const auto dpi = Number(value, 1, kMaxSnapshotDpi);
      if (!dpi) {
        return SnapshotError{option, QuotedText(value) + " is no resolution from 1 to " +
                                         std::to_string(kMaxSnapshotDpi)};
      }
      options.Dpi = *dpi;
    } else {
      if (value.empty()) return SnapshotError{option, "needs a file name"};
      options.Output = value;
      haveOutput = true;
    }
  }
  // Checked after the loop, so -o may stand anywhere among the options; if it is repeated, the
  // last file name counts.
  if (!haveOutput) return SnapshotError{"-o", "an output file is required"};
  return options;
}

}  // namespace chronavia
