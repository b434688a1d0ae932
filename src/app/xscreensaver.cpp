#include "app/xscreensaver.h"

#include "preview/host_handle.h"

namespace chronavia {

namespace {

std::optional<std::uint32_t> WindowOf(std::string_view text) {
  const auto value = ParseInteger(text);
  if (!value || *value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace

std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--window-id" || args[i] == "-window-id") {
      if (const auto window = WindowOf(args[i + 1])) return window;
    }
  }
  if (environmentValue) return WindowOf(environmentValue);
  return std::nullopt;
}

}  // namespace chronavia
