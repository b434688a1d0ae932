/*
 * Words the one-line messages for a start that finds no usable display. NoDisplayLine asks
 * DisplayNamed first, and both judge a variable by Set, so the list of names in the second message
 * is never empty.
 */
#include "app/no_display.h"

#include <initializer_list>
#include <utility>

#include "cli/echoed_text.h"
#include "cli/messages.h"

namespace chronavia {

namespace {

// An empty value counts as unset, just like null: "DISPLAY=" names no display.
bool Set(const char* value) { return value && *value; }

}  // namespace

bool DisplayNamed(const DisplayVariables& variables) {
  return Set(variables.X11) || Set(variables.Wayland) || Set(variables.Platform);
}

std::string NoDisplayLine(const DisplayVariables& variables) {
  if (!DisplayNamed(variables)) {
    return MessageLine(Program::Saver, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  std::string named;
  for (const auto& [name, value] :
       {std::pair{"DISPLAY", variables.X11}, std::pair{"WAYLAND_DISPLAY", variables.Wayland},
        std::pair{"QT_QPA_PLATFORM", variables.Platform}}) {
    // Also keeps a null value from reaching QuotedText.
    if (!Set(value)) continue;
    if (!named.empty()) named += ", ";
    named += std::string(name) + "=" + QuotedText(value);
  }
  return MessageLine(Program::Saver, "cannot open the display (" + named + ")");
}

std::string NoXDisplayLine() {
  return MessageLine(Program::Saver,
                     "the preview and the XScreenSaver mode draw into an X window, and no X "
                     "display is set (DISPLAY); nothing to draw into.");
}

}  // namespace chronavia
