#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "saver/face_choices.h"

namespace chronavia {

// The window that XScreenSaver names for a hack to draw on: "--window-id" (or "-window-id")
// and the value behind it first, then the XSCREENSAVER_WINDOW variable (null when unset);
// hexadecimal or decimal. nullopt when neither names a window.
std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue);

// What is wrong with the first "--window-id" (or "-window-id") that names no window: a hack
// that took it for none would cover the whole screen instead of the host's pane. nullopt where
// each names one.
std::optional<FaceOptionError> WindowIdError(std::span<const std::string> args);

}  // namespace chronavia
