#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace chronavia {

// The Linux programs, which read one table of options.
enum class Program { Saver, Snapshot, Idle };

enum class OptionId {
  Root,
  WindowId,
  Face,
  Size,
  NoSecondHand,
  Sweep,
  NoNumbers,
  NoDate,
  Shift,
  EveryMonitor,
  After,
  Time,
  Picture,
  Dpi,
  Output,
  Help,
  Version,
};

// What an option's value is: how it is read, refused and shown in the usage.
enum class ValueKind { None, Face, Percent, Window, Time, Picture, Dpi, File, Duration };

// Where the usage lists an option.
enum class OptionGroup { Mode, Display, Picture, Wait, Other };

struct OptionSpec {
  OptionId Id;
  std::string_view Name;  // as given, "--face"; an alias has its own row and the same Id
  ValueKind Value;
  OptionGroup Group;
  bool Saver;     // whether the saver reads it
  bool Snapshot;  // whether chronavia-snapshot does
  bool Idle;      // whether chronavia-idle does
  bool Alias;     // left out of the usage
  std::string_view Help;
  std::string_view SnapshotHelp;  // where the snapshot's usage says it otherwise
};

bool ReadBy(const OptionSpec& spec, Program program);

// Every option of both programs, in the order of the usage.
std::span<const OptionSpec> OptionTable();

// The option of that exact name that the program reads, or null.
const OptionSpec* FindOption(Program program, std::string_view name);

inline constexpr std::int32_t kMaxPictureSide = 16384;
inline constexpr std::int32_t kMaxPictureDpi = 10000;

// How long chronavia-idle waits without input: "--after" takes seconds to a day.
inline constexpr std::int32_t kShortestWaitSeconds = 1;
inline constexpr std::int32_t kLongestWaitSeconds = 24 * 60 * 60;
inline constexpr std::int32_t kDefaultWaitSeconds = 10 * 60;

// The faces by name. The preview's small clock is the snapshot's alone.
enum class FaceName { Analog, Digital, Preview };
std::optional<FaceName> ReadFace(std::string_view text, Program program);

// The value as the usage names it: "analog|digital", "PERCENT", "WxH"; empty for a switch.
std::string ValuePlaceholder(ValueKind kind, Program program);

// What a value of that kind may be, as the usage and a refusal say it: "30-100",
// "analog, digital"; empty where the placeholder says all.
std::string ValidValues(ValueKind kind, Program program);

}  // namespace chronavia
