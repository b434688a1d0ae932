/*
 * Holds the one table that says which program reads which option, what value it takes and how the
 * usage explains it. FindOption searches it by name for the argument reader, and OptionTable hands
 * it out whole to code that walks it in order. Faces have a small table of their own, which
 * ReadFace uses to accept a name and Faces uses to list the names. ValuePlaceholder and
 * ValidValues give the words for a kind of value, and the refusals in the messages use the latter.
 * All the tables are constant, so nothing here depends on the order of calls.
 */
#include "cli/option_table.h"

#include <array>

#include "cli/window_id.h"
#include "saver/face_choices.h"

namespace chronavia {

namespace {

// These give the bare bools in the rows below a name: kSaver stands for true in the saver's column
// and !kSaver for false. The compiler can't tell them apart, so each must stand in its own column.
constexpr bool kSaver = true;
constexpr bool kSnapshot = true;
constexpr bool kIdle = true;
constexpr bool kAlias = true;

// The fields follow OptionSpec: id, name, value, group, then saver, snapshot, idle and alias, then
// the two help texts. Row order matters beyond the usage, since DisplayOptionWords writes its
// words in it. An alias repeats the Id of its main row, so code that compares Ids treats both
// spellings alike. Defaults in the help are plain text: "10m by default" must change together with
// kDefaultWaitSeconds.
constexpr std::array kTable{
    OptionSpec{OptionId::Root,
               "--root",
               ValueKind::None,
               OptionGroup::Mode,
               kSaver,
               !kSnapshot,
               !kIdle,
               !kAlias,
               "as an XScreenSaver hack: into the window that XSCREENSAVER_WINDOW names, else "
               "full screen as /s",
               {}},
    OptionSpec{OptionId::WindowId,
               "--window-id",
               ValueKind::Window,
               OptionGroup::Mode,
               kSaver,
               !kSnapshot,
               !kIdle,
               !kAlias,
               "as an XScreenSaver hack: into the X window WINDOW",
               {}},
    // XScreenSaver's own spelling of it.
    OptionSpec{OptionId::WindowId,
               "-window-id",
               ValueKind::Window,
               OptionGroup::Mode,
               kSaver,
               !kSnapshot,
               !kIdle,
               kAlias,
               {},
               {}},
    OptionSpec{OptionId::Face, "--face", ValueKind::Face, OptionGroup::Display, kSaver, kSnapshot,
               kIdle, !kAlias, "the analog clock (the default) or the time in digits",
               "the analog clock (the default), the time in digits, or the preview's small "
               "clock"},
    OptionSpec{OptionId::Size, "--size", ValueKind::Percent, OptionGroup::Display, kSaver,
               kSnapshot, kIdle, !kAlias,
               "the whole analog clock at that share of its full size in the window it draws "
               "into",
               "the whole analog clock at that share of its full size in the picture"},
    OptionSpec{OptionId::NoSecondHand,
               "--no-second-hand",
               ValueKind::None,
               OptionGroup::Display,
               kSaver,
               kSnapshot,
               kIdle,
               !kAlias,
               "no second hand",
               {}},
    OptionSpec{OptionId::Sweep,
               "--sweep",
               ValueKind::None,
               OptionGroup::Display,
               kSaver,
               kSnapshot,
               kIdle,
               !kAlias,
               "the second hand moves smoothly, not once a second",
               {}},
    OptionSpec{OptionId::NoNumbers,
               "--no-numbers",
               ValueKind::None,
               OptionGroup::Display,
               kSaver,
               kSnapshot,
               kIdle,
               !kAlias,
               "no numbers round the dial",
               {}},
    OptionSpec{OptionId::NoDate,
               "--no-date",
               ValueKind::None,
               OptionGroup::Display,
               kSaver,
               kSnapshot,
               kIdle,
               !kAlias,
               "no weekday and no date",
               {}},
    OptionSpec{OptionId::Shift, "--shift", ValueKind::None, OptionGroup::Display, kSaver, kSnapshot,
               kIdle, !kAlias,
               "burn-in guard: the face moves by a pixel once a minute, never more than 1 % of "
               "the window's height",
               "burn-in guard: the face moved as the saver moves it at that minute"},
    OptionSpec{OptionId::EveryMonitor,
               "--every-monitor",
               ValueKind::None,
               OptionGroup::Display,
               kSaver,
               !kSnapshot,
               kIdle,
               !kAlias,
               "a clock on every monitor instead of black",
               {}},
    OptionSpec{OptionId::After,
               "--after",
               ValueKind::Duration,
               OptionGroup::Wait,
               !kSaver,
               !kSnapshot,
               kIdle,
               !kAlias,
               "the time without input before the clock shows, 10m by default",
               {}},
    OptionSpec{OptionId::Time,
               "--time",
               ValueKind::Time,
               OptionGroup::Picture,
               !kSaver,
               kSnapshot,
               !kIdle,
               !kAlias,
               "the moment to show in local time, now by default",
               {}},
    OptionSpec{OptionId::Picture,
               "--picture",
               ValueKind::Picture,
               OptionGroup::Picture,
               !kSaver,
               kSnapshot,
               !kIdle,
               !kAlias,
               "the picture's size in pixels, 1920x1080 by default",
               {}},
    OptionSpec{OptionId::Dpi,
               "--dpi",
               ValueKind::Dpi,
               OptionGroup::Picture,
               !kSaver,
               kSnapshot,
               !kIdle,
               !kAlias,
               "the picture's resolution, 96 by default: the face as on a screen of the scale "
               "N / 96",
               {}},
    OptionSpec{OptionId::Output,
               "-o",
               ValueKind::File,
               OptionGroup::Picture,
               !kSaver,
               kSnapshot,
               !kIdle,
               !kAlias,
               "the picture to write",
               {}},
    OptionSpec{OptionId::Help,
               "--help",
               ValueKind::None,
               OptionGroup::Other,
               kSaver,
               kSnapshot,
               kIdle,
               !kAlias,
               "this text",
               {}},
    OptionSpec{OptionId::Help,
               "-h",
               ValueKind::None,
               OptionGroup::Other,
               !kSaver,
               kSnapshot,
               !kIdle,
               kAlias,
               {},
               {}},
    OptionSpec{OptionId::Version,
               "--version",
               ValueKind::None,
               OptionGroup::Other,
               kSaver,
               !kSnapshot,
               kIdle,
               !kAlias,
               "the name and version",
               {}},
};

// Saver false leaves a face to the snapshot program alone; the idle program follows the saver
// here.
struct Face {
  std::string_view Name;
  FaceName Value;
  bool Saver;
};

constexpr std::array kFaces{Face{"analog", FaceName::Analog, kSaver},
                            Face{"digital", FaceName::Digital, kSaver},
                            Face{"preview", FaceName::Preview, !kSaver}};

// Joins the names the program accepts: with "|" the snapshot gets "analog|digital|preview", the
// other programs "analog|digital". The test mirrors the one in ReadFace; if they differed, a
// refusal would list a face that is not taken, or leave one out.
std::string Faces(Program program, std::string_view separator) {
  std::string names;
  for (const Face& face : kFaces) {
    if (!face.Saver && program != Program::Snapshot) continue;
    if (!names.empty()) names += separator;
    names += face.Name;
  }
  return names;
}

// Both ends are part of the range, as in ReadNumber: 30 and 100 give "30-100".
std::string Range(std::int32_t low, std::int32_t high) {
  return std::to_string(low) + "-" + std::to_string(high);
}

// Digits come out lowest first, so each goes in at the front: 26 gives "a", then "1a", and the
// result is "0x1a". The loop runs once before its test, so that 0 gives "0x0" and not a bare "0x".
std::string Hexadecimal(std::uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[value % 16]);
    value /= 16;
  } while (value > 0);
  return "0x" + digits;
}

}  // namespace

// Maps a program to its column in the row. A new program needs a column and a case here; without
// the case it would read no option at all.
bool ReadBy(const OptionSpec& spec, Program program) {
  switch (program) {
    case Program::Saver:
      return spec.Saver;
    case Program::Snapshot:
      return spec.Snapshot;
    case Program::Idle:
      return spec.Idle;
  }
  return false;
}

// The span looks at static storage and stays valid for the whole run.
std::span<const OptionSpec> OptionTable() { return kTable; }

// The name must match in full, with no abbreviations. An option of another program counts as
// unknown: "-h" is found for the snapshot, but null comes back for the saver. The pointer leads
// into the constant table, which is why GivenOption can keep it without owning it.
const OptionSpec* FindOption(Program program, std::string_view name) {
  for (const OptionSpec& spec : kTable) {
    if (spec.Name == name && ReadBy(spec, program)) return &spec;
  }
  return nullptr;
}

// The match is exact and minds case, so "Digital" is refused. "preview" gives nullopt for all but
// the snapshot.
std::optional<FaceName> ReadFace(std::string_view text, Program program) {
  for (const Face& face : kFaces) {
    if (face.Name == text && (face.Saver || program == Program::Snapshot)) return face.Value;
  }
  return std::nullopt;
}

// Only the face depends on the program; a switch gives an empty text.
std::string ValuePlaceholder(ValueKind kind, Program program) {
  switch (kind) {
    case ValueKind::None:
      return {};
    case ValueKind::Face:
      return Faces(program, "|");
    case ValueKind::Percent:
      return "PERCENT";
    case ValueKind::Window:
      return "WINDOW";
    case ValueKind::Time:
      return "TIME";
    case ValueKind::Picture:
      return "WxH";
    case ValueKind::Dpi:
      return "N";
    case ValueKind::File:
      return "FILE.png";
    case ValueKind::Duration:
      return "DURATION";
  }
  return {};
}

// The result lands in the parentheses of a refusal, so each text must read well there: "--shift=1"
// gives: invalid value '1' for --shift (takes no value).
std::string ValidValues(ValueKind kind, Program program) {
  switch (kind) {
    case ValueKind::None:
      return "takes no value";
    case ValueKind::Face:
      return Faces(program, ", ");
    case ValueKind::Percent:
      // Uses the same constants that ReadDisplayOption checks against, so the text follows when
      // the limits change.
      return Range(kSmallestSizePercent, kLargestSizePercent);
    case ValueKind::Window:
      // The upper end comes from kLargestWindowId, while the lower end, 1, is written out in the
      // text.
      return "an X window id, decimal or hexadecimal as 0x1a00005, 1-" +
             Hexadecimal(kLargestWindowId);
    case ValueKind::Time:
      return "YYYY-MM-DD HH:MM:SS[.mmm]";
    case ValueKind::Picture:
      return "WxH, each side " + Range(1, kMaxPictureSide);
    case ValueKind::Dpi:
      return Range(1, kMaxPictureDpi);
    case ValueKind::File:
      return "a file name";
    case ValueKind::Duration:
      // Written by hand to match kShortestWaitSeconds and kLongestWaitSeconds (24 * 60 * 60
      // seconds is 24h); change them together.
      return "1s-24h, as 30s, 5m, 1h or 1h30m";
  }
  return {};
}

}  // namespace chronavia
