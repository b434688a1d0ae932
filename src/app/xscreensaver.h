#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace chronavia {

// The window that XScreenSaver names for a hack to draw on: "--window-id" (or "-window-id")
// and the value behind it first, then the XSCREENSAVER_WINDOW variable (null when unset);
// hexadecimal or decimal. nullopt when neither names a window.
std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue);

}  // namespace chronavia
