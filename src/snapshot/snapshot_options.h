#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/messages.h"
#include "cli/option_table.h"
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

inline constexpr std::int32_t kMaxSnapshotSide = kMaxPictureSide;
inline constexpr std::int32_t kMaxSnapshotDpi = kMaxPictureDpi;

// Reads the arguments after the program name, by the options' table: --help wins; then a
// switch given a value, an unknown option and an argument that is no option are refused, and
// then the first bad value. "--size WxH", whose value has an x, is the picture's size as
// "--picture WxH", its name before.
std::variant<SnapshotOptions, Refusal> ParseSnapshotOptions(const std::vector<std::string>& args);

// "YYYY-MM-DD HH:MM:SS" with an optional fraction of one to three digits; nullopt when the text
// is not in that form or names no real moment of the calendar.
std::optional<LocalTime> ParseSnapshotTime(const std::string& text);

// What "chronavia-snapshot --help" prints.
std::string SnapshotUsage();

}  // namespace chronavia
