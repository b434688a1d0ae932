#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "saver/face_choices.h"

namespace chronavia {

enum class SnapshotFace { kAnalog, kDigital, kPreview };

// What the snapshot tool is asked to draw, and where to.
struct SnapshotOptions {
  SnapshotFace Face = SnapshotFace::kAnalog;
  // The full-screen saver's face options; the face itself is Face.
  FaceChoices Choices;
  std::optional<LocalTime> Time;  // none: now
  std::int32_t Width = 1920;
  std::int32_t Height = 1080;
  std::int32_t Dpi = 96;
  std::string Output;
  bool Help = false;
};

// A rejected command line: the option at fault and what is wrong with it.
struct SnapshotError {
  std::string Option;
  std::string Message;
};

inline constexpr std::int32_t kMaxSnapshotSide = 16384;
inline constexpr std::int32_t kMaxSnapshotDpi = 10000;

// Reads the arguments after the program name.
std::variant<SnapshotOptions, SnapshotError> ParseSnapshotOptions(
    const std::vector<std::string>& args);

// "YYYY-MM-DD HH:MM:SS" with an optional fraction of one to three digits; nullopt when the text
// is not in that form or names no real moment of the calendar.
std::optional<LocalTime> ParseSnapshotTime(const std::string& text);

extern const char kSnapshotUsage[];

}  // namespace chronavia
