#include "app/usage.h"

#include <cstddef>
#include <string>

#include "product.h"
#include "saver/face_choices.h"

namespace chronavia {

namespace {

constexpr const char* kModes =
    "usage: chronavia [/s | /c | /p WINDOW] [display options]\n"
    "       chronavia --root [display options]\n"
    "       chronavia --window-id WINDOW [display options]\n"
    "       chronavia --help | --version\n"
    "\n"
    "A clock screen saver. The first argument selects the mode; of it, only the\n"
    "second character counts, in upper or lower case.\n"
    "\n"
    "Modes:\n"
    "  /s                  full screen (also any first argument not listed here)\n"
    "  /c                  the Info dialog (also no argument at all)\n"
    "  /p WINDOW           a preview inside the X window WINDOW (decimal, or\n"
    "                      hexadecimal as 0x1F or $1F)\n"
    "  --root              as an XScreenSaver hack: into the window that\n"
    "                      XSCREENSAVER_WINDOW names, else full screen as /s\n"
    "  --window-id WINDOW  as an XScreenSaver hack: into the X window WINDOW\n"
    "\n"
    "Display options, in full screen and as a hack (each option in the form\n"
    "--option=value too):\n"
    "  --face analog|digital  the analog clock (the default) or the time in digits\n";

constexpr const char* kOtherOptions =
    "  --no-second-hand       no second hand\n"
    "  --sweep                the second hand moves smoothly, not once a second\n"
    "  --no-numbers           no numbers round the dial\n"
    "  --no-date              no weekday and no date\n"
    "  --shift                burn-in guard: the face moves by a pixel once a\n"
    "                         minute, never more than 1 % of the window's height\n"
    "  --every-monitor        a clock on every monitor instead of black\n"
    "\n"
    "The digital face ignores --no-second-hand, --sweep, --no-numbers and --size.\n"
    "\n"
    "Other options:\n"
    "  --help                 this text\n"
    "  --version              the name and version\n"
    "\n"
    "A bad value ends the program. An unknown option that starts with -- is named\n"
    "in a warning and ignored, as is any other argument.\n"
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
    "\n"
    "Exit status:\n"
    "  0  ended as asked, also when another instance already runs\n"
    "  1  no display, or one that cannot be opened or goes away; or this text\n"
    "     could not be written\n"
    "  2  a bad option value\n";

}  // namespace

std::string UsageText() {
  // The range of --size from the limits that the reader applies.
  const std::string size =
      "  --size PERCENT         the whole analog clock at that share of its full\n"
      "                         size in the window it draws into, " +
      std::to_string(kSmallestSizePercent) + " to " + std::to_string(kLargestSizePercent) + "\n";
  return kModes + size + kOtherOptions;
}

std::string VersionText() { return VersionText(kApplicationTitle, kProductVersion); }

std::string VersionText(std::string_view name, const std::array<std::uint16_t, 4>& version) {
  std::string text(name);
  for (std::size_t i = 0; i < version.size(); ++i) {
    text += i == 0 ? ' ' : '.';
    text += std::to_string(version[i]);
  }
  return text + "\n";
}

}  // namespace chronavia
