#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/xscreensaver.h"
#include "saver/face_choices.h"

namespace chronavia {

// The Linux program's exit codes besides 0.
inline constexpr int kExitNoDisplay = 1;  // also Qt's, when the X server goes away
inline constexpr int kExitFailed = 1;     // an answer that could not be written
inline constexpr int kExitBadValue = 2;

enum class StartAction { Run, ShowUsage, ShowVersion, Refuse };

// What the Linux program does with its command line, before it opens any window.
struct StartPlan {
  StartAction Action = StartAction::Run;
  // The arguments as the modes read them, each "--option=value" split in two.
  std::vector<std::string> Args;
  FaceChoices Choices;               // full-screen mode's
  std::optional<HackWindow> Window;  // full-screen mode's, where a daemon names one
  // Lines for standard error, without the line break: the refusal, or the warnings of a run.
  std::vector<std::string> Messages;
};

// Reads the arguments behind the program name (and, in full-screen mode, the value of
// XSCREENSAVER_WINDOW: null where unset): --help and --version win; then a switch given a
// value is refused in any mode; in full-screen mode the first bad display option, then a window
// option or variable that names no window id; a run warns of each unknown option that starts with
// "--", which it ignores as any other argument.
StartPlan PlanStart(std::span<const std::string> args, const char* xscreensaverWindow = nullptr);

// The line that refuses a window that the display does not have.
std::string NoSuchWindowLine(const HackWindow& window);

// The line for an answer (--help, --version) that standard output did not take; reason as
// strerror says it.
std::string NotWrittenLine(std::string_view reason);

}  // namespace chronavia
