/*
 * Builds the texts for --help and --version as strings. The help text alternates fixed blocks with
 * rows made from the option tables in cli, so an option added to a group there shows up here
 * without a change. The fixed blocks repeat some option names and exit codes by hand, and these
 * must be kept in step with the code.
 */
#include "app/usage.h"

#include <cstddef>
#include <string>

#include "cli/usage_rows.h"
#include "product.h"

namespace chronavia {

namespace {

// Ends with the "Modes:" heading, so the first row must follow it directly.
constexpr const char* kSynopsis =
    "usage: chronavia [/s | /c | /p WINDOW] [display options]\n"
    "       chronavia --root [display options]\n"
    "       chronavia --window-id WINDOW [display options]\n"
    "       chronavia --help | --version\n"
    "\n"
    "A clock screen saver. The first argument selects the mode; of it, only the\n"
    "second character counts, in upper or lower case.\n"
    "\n"
    "Modes:\n";

// This block and the two below start with a line break, which leaves a blank line after the rows
// before them.
constexpr const char* kDisplayOptions =
    "\n"
    "Display options, in full screen and as a hack:\n";

constexpr const char* kOtherOptions =
    "\n"
    "The digital face ignores --no-second-hand, --sweep, --no-numbers and --size.\n"
    "\n"
    "Other options:\n";

constexpr const char* kReading =
    "\n"
    "Each option that starts with -- takes its value also as --option=value. A bad\n"
    "value ends the program with one line on standard error. An unknown option that\n"
    "starts with -- is named in a warning and ignored, as is any other argument.\n"
    "\n"
    "Where the hosts keep its settings:\n"
    "  XScreenSaver  the programs: line in ~/.xscreensaver, which its settings\n"
    "                dialog writes:  \"Chronavia\"  chronavia --root --shift \\n\\\n"
    "  MATE, Xfce    the theme entry in /usr/share/applications/screensavers; the\n"
    "                theme is chosen in the screen-saver settings, or with gsettings\n"
    "                (org.mate.screensaver: themes, mode) or xfconf-query\n"
    "                (xfce4-screensaver: /saver/themes/list, /saver/mode)\n"
    "  xsecurelock   XSECURELOCK_SAVER=saver_xscreensaver runs the programs: line\n"
    "                of ~/.xscreensaver from the folder that\n"
    "                XSECURELOCK_XSCREENSAVER_PATH names (/usr/libexec/xscreensaver)\n"
    "  Wayland       an idle daemon starts it, for example\n"
    "                swayidle -w timeout 300 'chronavia /s'\n"
    "  any desktop   chronavia-idle starts it after the session's idle time\n"
    "\n"
    "Exit status:\n"
    "  0  ended as asked, also when another instance already runs\n"
    "  1  no display, or one that cannot be opened or goes away; or this text\n"
    "     could not be written\n"
    "  2  a bad option value, or a window that the display does not have\n";

}  // namespace

// The order of the appends is the order on the page: each heading block must come just before the
// rows of its group.
std::string UsageText() {
  std::string text = kSynopsis;
  text += UsageRow("/s", "full screen (also any first argument not listed here)");
  text += UsageRow("/c", "the Info dialog (also no argument at all)");
  text += UsageRow("/p WINDOW",
                   "a preview inside the X window WINDOW (decimal, or hexadecimal as 0x1F or $1F)");
  // These rows continue the list under "Modes:", after the three written by hand.
  text += OptionRows(Program::Saver, OptionGroup::Mode);
  text += kDisplayOptions;
  text += OptionRows(Program::Saver, OptionGroup::Display);
  text += kOtherOptions;
  text += OptionRows(Program::Saver, OptionGroup::Other);
  return text + kReading;
}

std::string VersionText() { return VersionText(kApplicationTitle, kProductVersion); }

// Takes name and version as arguments, so the format can be checked without the product's own
// values.
std::string VersionText(std::string_view name, const std::array<std::uint16_t, 4>& version) {
  std::string text(name);
  for (std::size_t i = 0; i < version.size(); ++i) {
    text += i == 0 ? ' ' : '.';
    text += std::to_string(version[i]);
  }
  return text + "\n";
}

}  // namespace chronavia
