#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "clock/options.h"

namespace chronavia {

// What a user chose for the full-screen face on the command line, applied on top of the
// defaults. Nothing chosen leaves the defaults as they are.
struct FaceChoices {
  bool Digital = false;
  bool NoSecondHand = false;
  bool Sweep = false;  // the second hand moves with the milliseconds
  bool NoNumbers = false;
  bool NoDate = false;
  // The analog clock's, in percent of its full size in the image it draws into; the layout
  // takes it, not the settings.
  std::optional<std::int32_t> SizePercent{};
  bool Shift = false;         // the burn-in guard
  bool EveryMonitor = false;  // a clock on every monitor, not black covers

  bool operator==(const FaceChoices&) const = default;
};

inline constexpr std::int32_t kSmallestSizePercent = 30;
inline constexpr std::int32_t kLargestSizePercent = 100;

// A refused option: its name and what is wrong with its value.
struct FaceOptionError {
  std::string Option;
  std::string Message;
};

// Reads the face option at args[at] into choices: how many arguments it took (0 when args[at]
// is no face option), or what is wrong with it.
std::variant<std::size_t, FaceOptionError> ReadFaceOption(std::span<const std::string> args,
                                                          std::size_t at, FaceChoices& choices);

// The choices on the full-screen saver's command line: the face options and --every-monitor;
// any other argument (the mode argument among them) is ignored, as it always was.
std::variant<FaceChoices, FaceOptionError> ParseSaverChoices(std::span<const std::string> args);

// Applies the choices to settings that hold the defaults.
void ApplyFaceChoices(const FaceChoices& choices, Toption& options);

}  // namespace chronavia
