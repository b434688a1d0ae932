/*
 * Turns the snapshot tool's arguments into either a filled SnapshotOptions or the Refusal that
 * explains the first problem, and builds the help text. The shared option reader splits the
 * arguments first; then each given option passes through one function that stores its value,
 * handing display options to the reader shared with the saver. Helpers return an empty optional
 * for malformed text, and their caller turns that into a refusal naming the option. Parsing and
 * help both draw on the same option table, selected by kProgram.
 */
#include "snapshot/snapshot_options.h"

#include <chrono>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "cli/display_options.h"
#include "cli/number.h"
#include "cli/option_reader.h"
#include "cli/usage_rows.h"

namespace chronavia {

namespace {

constexpr Program kProgram = Program::Snapshot;

// Fixed-width digits at a position of the text.
std::optional<std::int32_t> Field(std::string_view text, std::size_t at, std::size_t width,
                                  std::int32_t low, std::int32_t high) {
  // A text that ends inside the field gives nothing; substr alone would quietly return a shorter
  // piece and read it as a smaller number.
  if (at + width > text.size()) return std::nullopt;
  return ReadNumber(text.substr(at, width), low, high);
}

// "WxH", each side a number from 1 to kMaxSnapshotSide.
std::optional<std::pair<std::int32_t, std::int32_t>> ReadPicture(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // The first x splits the text: "800x600" gives "800" and "600". Any further x stays in the
  // height's text.
  const auto width = ReadNumber(text.substr(0, x), 1, kMaxSnapshotSide);
  const auto height = ReadNumber(text.substr(x + 1), 1, kMaxSnapshotSide);
  if (!width || !height) return std::nullopt;
  return std::pair(*width, *height);
}

// Reads one given option that is the snapshot's own, or a display option, into options.
std::optional<Refusal> ReadGiven(const GivenOption& given, SnapshotOptions& options) {
  // Spec must not be null here: ParseSnapshotOptions returns the refusal of FirstUnreadArgument
  // before it hands over any option.
  const OptionSpec& spec = *given.Spec;
  // The picture's size had the clock's size's name; a value with an x is the picture's.
  const bool oldPicture =
      spec.Id == OptionId::Size && given.Value && given.Value->find('x') != std::string::npos;
  if (spec.Group == OptionGroup::Display && !oldPicture) {
    // This check has to come first: the face branch below dereferences the value and the face read
    // from it without testing either.
    if (auto refusal = ReadDisplayOption(kProgram, given, options.Choices)) return refusal;
    if (spec.Id == OptionId::Face) {
      const auto face = ReadFace(*given.Value, kProgram);
      // Any face other than the preview and the digital one is drawn as the analog face.
      options.Face = *face == FaceName::Preview   ? SnapshotFace::kPreview
                     : *face == FaceName::Digital ? SnapshotFace::kDigital
                                                  : SnapshotFace::kAnalog;
    }
    return std::nullopt;
  }
  // An old-style --size 800x600 must be read, and refused, as a picture size, not by the kind the
  // table gives --size.
  const ValueKind kind = oldPicture ? ValueKind::Picture : spec.Value;
  if (kind == ValueKind::None) return std::nullopt;
  if (!given.Value) return NoValue(kProgram, given.Name, kind);
  const std::string& value = *given.Value;
  // Built before the value is read, so that each case can return it; a good value leaves it
  // unused.
  const Refusal bad = BadValue(kProgram, given.Name, kind, value);
  switch (kind) {
    case ValueKind::Time:
      options.Time = ParseSnapshotTime(value);
      if (!options.Time) return bad;
      break;
    case ValueKind::Picture: {
      const auto picture = ReadPicture(value);
      if (!picture) return bad;
      // Both sides are stored together, and only once both are valid, so a refused value leaves
      // the size unchanged.
      std::tie(options.Width, options.Height) = *picture;
      break;
    }
    case ValueKind::Dpi: {
      const auto dpi = ReadNumber(value, 1, kMaxSnapshotDpi);
      if (!dpi) return bad;
      options.Dpi = *dpi;
      break;
    }
    case ValueKind::File:
      // Refusing an empty name here lets ParseSnapshotOptions take an empty Output to mean that no
      // file was given.
      if (value.empty()) return bad;
      options.Output = value;
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LocalTime> ParseSnapshotTime(const std::string& text) {
  const std::string_view t = text;
  // "YYYY-MM-DD HH:MM:SS" is 19 characters; separators at fixed places.
  if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') {
    return std::nullopt;
  }
  // In "2005-03-07 10:08:30" the month is the two characters from 5 and the seconds those from 17.
  // A leap second, 60, is out of range.
  const auto year = Field(t, 0, 4, 1, 9999);
  const auto month = Field(t, 5, 2, 1, 12);
  const auto day = Field(t, 8, 2, 1, 31);
  const auto hour = Field(t, 11, 2, 0, 23);
  const auto minute = Field(t, 14, 2, 0, 59);
  const auto second = Field(t, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  using namespace std::chrono;
  // The ranges above still let through days a month lacks: 2005-02-29 is refused here, 2004-02-29
  // passes.
  if (!year_month_day{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                      std::chrono::day{static_cast<unsigned>(*day)}}
           .ok()) {
    return std::nullopt;
  }
  std::int32_t millisecond = 0;
  if (t.size() > 19) {
    // With 20 characters, as in a text ending in a bare point, substr(20) is empty and does not
    // throw; the next test refuses it.
    const std::string_view fraction = t.substr(20);
    if (t[19] != '.' || fraction.empty() || fraction.size() > 3) return std::nullopt;
    // The scaling below counts the digits written, not the number's size: ".05" reads as 5 with
    // two digits, is multiplied once and gives 50 ms.
    const auto digits = ReadNumber(fraction, 0, 999);
    if (!digits) return std::nullopt;
    millisecond = *digits;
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

std::variant<SnapshotOptions, Refusal> ParseSnapshotOptions(const std::vector<std::string>& args) {
  const ReadArguments read = ReadOptions(kProgram, args);
  SnapshotOptions options;
  // Returns before any refusal is looked for, so Output may be empty when Help is set; callers
  // must test Help first.
  if (FindRequest(read)) {
    options.Help = true;
    return options;
  }
  if (auto refusal = FirstUnreadArgument(read)) return *refusal;
  // A later option overwrites an earlier one that sets the same field, and the first bad value
  // ends the loop.
  for (const GivenOption& given : read.Given) {
    if (auto refusal = ReadGiven(given, options)) return *refusal;
  }
  if (options.Output.empty()) {
    // The refusal takes its name and help from the table's -o entry, which must exist for this
    // program since the result is dereferenced unchecked.
    const OptionSpec& output = *FindOption(kProgram, "-o");
    return Refusal{
        Refusal::Kind::MissingOption, std::string(output.Name), {}, std::string(output.Help)};
  }
  return options;
}

std::string SnapshotUsage() {
  std::string text =
      "usage: chronavia-snapshot [options] -o FILE.png\n"
      "       chronavia-snapshot --help\n"
      "\n"
      "Draws one frame of a face of the chronavia screen saver into a PNG file, laid\n"
      "out as on a screen of the picture's size without a task bar (the preview as in\n"
      "a host's pane of that size). It needs no display.\n"
      "\n"
      "Options (each option that starts with -- also as --option=value):\n";
  // Only these three groups are listed, so an option put in another group would be missing from
  // the help.
  text += OptionRows(kProgram, OptionGroup::Picture);
  text += OptionRows(kProgram, OptionGroup::Other);
  text += "\nThe display options of chronavia, drawn as the saver draws them:\n";
  text += OptionRows(kProgram, OptionGroup::Display);
  text +=
      "\n"
      "--size WxH, the name of --picture before it had its own, still gives the\n"
      "picture's size: a --size value with an x is the picture's.\n"
      "\n"
      "Exit status: 0 when the picture is written; 1 when this text could not be\n"
      "written; 2 for bad input or a picture that cannot be written, said in one line\n"
      "on standard error.\n";
  return text;
}

}  // namespace chronavia
