#pragma once

#include <cstdint>
#include <optional>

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

// Applies the choices to settings that hold the defaults.
void ApplyFaceChoices(const FaceChoices& choices, Toption& options);

}  // namespace chronavia
