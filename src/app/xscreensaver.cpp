/*
 * Finds the X window to draw into and reports a window option that names none. Both searches judge
 * a value through WindowOf, so they agree on what counts as a window; the first passes over a bad
 * value, while the second turns it into an error.
 */
#include "app/xscreensaver.h"

#include <cstddef>
#include <string_view>

#include "preview/host_handle.h"
#include "saver/echoed_text.h"

namespace chronavia {

namespace {

std::optional<std::uint32_t> WindowOf(std::string_view text) {
  const auto value = ParseInteger(text);
  // Zero is None in X11, not a window.
  if (!value || *value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

bool IsWindowIdOption(const std::string& arg) {
  return arg == "--window-id" || arg == "-window-id";
}

}  // namespace

std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue) {
  // Comparing i + 1 keeps an empty list out of the loop; size() - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (IsWindowIdOption(args[i])) {
      if (const auto window = WindowOf(args[i + 1])) return window;
    }
  }
  if (environmentValue) return WindowOf(environmentValue);
  return std::nullopt;
}

std::optional<FaceOptionError> WindowIdError(std::span<const std::string> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsWindowIdOption(args[i])) continue;
    if (i + 1 == args.size()) return FaceOptionError{args[i], "needs a value"};
    if (!WindowOf(args[i + 1])) {
      return FaceOptionError{args[i], QuotedText(args[i + 1]) + " is no window"};
    }
    // Steps over the value, so that it is not looked at as an option.
    ++i;
  }
  return std::nullopt;
}

}  // namespace chronavia
