#pragma once

#include <string>

namespace chronavia {

// The variables that name the display Qt opens; null where unset.
struct DisplayVariables {
  const char* X11 = nullptr;       // DISPLAY
  const char* Wayland = nullptr;   // WAYLAND_DISPLAY
  const char* Platform = nullptr;  // QT_QPA_PLATFORM
};

// Whether a display can be tried at all: one of DISPLAY and WAYLAND_DISPLAY is set, or
// QT_QPA_PLATFORM chooses a platform, which may need none.
bool DisplayNamed(const DisplayVariables& variables);

// The one line, without the line break, for a display that is not set or cannot be opened; it
// names the variables that are set.
std::string NoDisplayLine(const DisplayVariables& variables);

// The one line for the preview and the XScreenSaver hack, which draw into an X window, without
// an X display.
std::string NoXDisplayLine();

}  // namespace chronavia
