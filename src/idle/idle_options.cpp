/*
 * Turns argument words into IdleOptions or a Refusal, and supplies the options file's path, its
 * words and the usage text. ParseIdleOptions reads the wait itself and passes the other options to
 * ReadDisplayOption, which gathers them in one FaceChoices; DisplayOptionWords makes words of that
 * again for SaverArgs. The functions share no state, and none opens the file.
 */
#include "idle/idle_options.h"

#include <utility>

#include "cli/display_options.h"
#include "cli/duration.h"
#include "cli/option_reader.h"
#include "cli/usage_rows.h"
#include "saver/face_choices.h"

namespace chronavia {

namespace {

constexpr Program kProgram = Program::Idle;

// Compared directly rather than through the locale, so no byte of a UTF-8 character counts as a
// blank.
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::variant<IdleOptions, Refusal> ParseIdleOptions(std::span<const std::string> args) {
  const ReadArguments read = ReadOptions(kProgram, args);
  IdleOptions options;
  // Returns before the checks below, so a request for help or version is met even beside a bad
  // argument; the other options keep their defaults.
  if (const GivenOption* request = FindRequest(read)) {
    (request->Spec->Id == OptionId::Help ? options.Help : options.Version) = true;
    return options;
  }
  if (auto refusal = FirstUnreadArgument(read)) return *refusal;
  FaceChoices choices;
  for (const GivenOption& given : read.Given) {
    const OptionSpec& spec = *given.Spec;
    if (spec.Id == OptionId::After) {
      if (!given.Value) return NoValue(kProgram, given.Name, spec.Value);
      const auto after = ReadDuration(*given.Value, std::chrono::seconds(kShortestWaitSeconds),
                                      std::chrono::seconds(kLongestWaitSeconds));
      if (!after) return BadValue(kProgram, given.Name, spec.Value, *given.Value);
      // A repeated option overwrites the earlier value, yet each value must be valid, even one
      // that is replaced later.
      options.After = *after;
      continue;
    }
    if (auto refusal = ReadDisplayOption(kProgram, given, choices)) return *refusal;
  }
  // Runs after the loop, when later options have had their say in choices.
  for (std::string& word : DisplayOptionWords(choices))
    options.SaverArgs.push_back(std::move(word));
  return options;
}

// Words end only at blanks and quotes have no meaning, so a value cannot contain a blank. A #
// opens a comment only where a word would begin: "a#b #c" gives the single word "a#b".
std::vector<std::string> OptionFileWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    if (Blank(text[at])) {
      ++at;
    } else if (text[at] == '#') {
      const std::size_t end = text.find('\n', at);
      // Stops on the line feed, which the blank branch then skips; a comment on an unterminated
      // last line ends the scan.
      at = end == std::string_view::npos ? text.size() : end;
    } else {
      const std::size_t start = at;
      while (at < text.size() && !Blank(text[at])) ++at;
      words.emplace_back(text.substr(start, at - start));
    }
  }
  return words;
}

std::string OptionFilePath(const char* configHome, const char* home) {
  std::string folder;
  // An empty or relative value counts as unset and falls through to home: with "/home/u" there the
  // result is "/home/u/.config/chronavia/idle.conf". If neither is absolute, the path is empty.
  if (configHome && configHome[0] == '/') {
    folder = configHome;
  } else if (home && home[0] == '/') {
    folder = std::string(home) + "/.config";
  } else {
    return {};
  }
  return folder + "/chronavia/idle.conf";
}

std::string IdleUsage() {
  std::string text =
      "usage: chronavia-idle [--after DURATION] [display options]\n"
      "       chronavia-idle --help | --version\n"
      "\n"
      "Waits for the desktop session to be idle and then shows the chronavia clock\n"
      "full screen (chronavia /s), until a key or a movement of the pointer ends it;\n"
      "then it waits again. It runs beside no other screen-saver host.\n"
      "\n"
      "Options (each option that starts with -- also as --option=value):\n";
  // These rows come from the option table, so an option added to a group listed here shows up by
  // itself, while the prose around them must be kept in step by hand.
  text += OptionRows(kProgram, OptionGroup::Wait);
  text += OptionRows(kProgram, OptionGroup::Other);
  text += "\nThe display options of chronavia, given to the clock:\n";
  text += OptionRows(kProgram, OptionGroup::Display);
  text +=
      "\n"
      "The same options may stand in ~/.config/chronavia/idle.conf (under\n"
      "$XDG_CONFIG_HOME where that is set), any number to a line, with # comments.\n"
      "The command line's options come after the file's; a later value wins.\n"
      "\n"
      "Idle time comes from the session: ext-idle-notify-v1 or KDE's idle protocol on\n"
      "Wayland, GNOME's org.gnome.Mutter.IdleMonitor, or the X server's IDLETIME\n"
      "counter. The clock is held back while the compositor's idle inhibitors, GNOME's\n"
      "session manager (inhibiting idle) or an org.freedesktop.ScreenSaver Inhibit\n"
      "call say so; chronavia-idle serves that name on the session bus where no other\n"
      "program does.\n"
      "\n"
      "Exit status:\n"
      "  0  ended by SIGTERM or SIGINT, or with the session\n"
      "  1  another screen-saver host or chronavia-idle runs in this session, the\n"
      "     session tells no idle time, no display; or this text could not be written\n"
      "  2  a bad option, on the command line or in the options file\n";
  return text;
}

}  // namespace chronavia
