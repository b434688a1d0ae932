/*
 * Picks the X window to draw into from the split arguments or, failing those, an environment value
 * that the caller passes in. FindHackWindow keeps a window, no window and a refusal apart.
 * XScreenSaverWindow runs ReadOptions first and folds the last two into nullopt.
 */
#include "app/xscreensaver.h"

#include "cli/window_id.h"

namespace chronavia {

namespace {

Refusal NoWindowId(std::string_view source, std::string_view text) {
  return BadValue(Program::Saver, source, ValueKind::Window, text);
}

}  // namespace

std::variant<std::optional<HackWindow>, Refusal> FindHackWindow(const ReadArguments& read,
                                                                const char* environmentValue) {
  std::optional<HackWindow> window;
  for (const GivenOption& given : read.Given) {
    if (given.Spec->Id != OptionId::WindowId) continue;
    if (!given.Value) return NoValue(Program::Saver, given.Name, ValueKind::Window);
    const auto id = ReadWindowId(*given.Value);
    if (!id) return NoWindowId(given.Name, *given.Value);
    // The loop goes on after the first window, so "--window-id 5 --window-id x" is refused
    // although 5 would win.
    if (!window) window = HackWindow{*id, given.Name, *given.Value};
  }
  if (window || !environmentValue || !*environmentValue) return window;
  const auto id = ReadWindowId(environmentValue);
  if (!id) return NoWindowId("XSCREENSAVER_WINDOW", environmentValue);
  return HackWindow{*id, "XSCREENSAVER_WINDOW", environmentValue};
}

std::optional<std::uint32_t> XScreenSaverWindow(std::span<const std::string> args,
                                                const char* environmentValue) {
  const auto found = FindHackWindow(ReadOptions(Program::Saver, args), environmentValue);
  const auto* window = std::get_if<std::optional<HackWindow>>(&found);
  // A null pointer means a refusal, an empty optional that no window was named.
  if (!window || !*window) return std::nullopt;
  return (*window)->Id;
}

// Valid carries the reason here, which RefusalText puts in parentheses.
Refusal NoSuchWindow(const HackWindow& window) {
  return {Refusal::Kind::BadValue, window.Source, window.Text, "no such window on the display"};
}

}  // namespace chronavia
