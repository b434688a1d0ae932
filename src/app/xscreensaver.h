#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "cli/messages.h"
#include "cli/option_reader.h"

namespace chronavia {

// The window a screen-saver daemon names for the hack to draw into, and where it named it.
struct HackWindow {
  std::uint32_t Id;
  std::string Source;  // "--window-id", "-window-id" or "XSCREENSAVER_WINDOW"
  std::string Text;    // as given

  bool operator==(const HackWindow&) const = default;
};

// The window of the full-screen mode's arguments: the first "--window-id" (or "-window-id"),
// else the XSCREENSAVER_WINDOW variable (null or empty where unset); nullopt where neither
// names one. Each window option, and the variable where it is read, must name a window id: a
// hack that took it for none would cover the whole screen instead of the host's pane.
std::variant<std::optional<HackWindow>, Refusal> FindHackWindow(const ReadArguments& read,
                                                                const char* environmentValue);

// The window of FindHackWindow for the saver's arguments; nullopt also where it refuses them.
std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue);

// The refusal of a window id that names no window on the display.
Refusal NoSuchWindow(const HackWindow& window);

}  // namespace chronavia
