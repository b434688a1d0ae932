#pragma once

#include <span>
#include <string>
#include <vector>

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
  FaceChoices Choices;  // full-screen mode's
  // Lines for standard error, without the line break: the refusal, or the warnings of a run.
  std::vector<std::string> Messages;
};

// Reads the arguments behind the program name: --help and --version win; then a flag given a
// value is refused in any mode, a bad display option in full-screen mode; a run warns of each
// unknown option that starts with "--", which it ignores as any other argument.
StartPlan PlanStart(std::span<const std::string> args);

}  // namespace chronavia
