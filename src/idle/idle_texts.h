#pragma once

#include <string>
#include <string_view>

namespace chronavia {

// Screen-saver hosts beside which chronavia-idle does not run: each starts a saver itself.
enum class OtherHost { XScreenSaver, Mate, Xfce, Idle };

// The lines of chronavia-idle on standard error, each with the program's name.
std::string OtherHostLine(OtherHost host);
std::string NoIdleTimeLine(std::string_view why);
std::string NoDisplayLine(std::string_view why);
std::string CannotStartLine(std::string_view program, std::string_view reason);
// A refusal, or a file that cannot be read, with the options file's path first.
std::string OptionFileLine(std::string_view path, std::string_view text);

// The runtime lock of one chronavia-idle per display: only letters, digits and ".:_-" of the
// display's name, the rest as "_".
std::string IdleLockName(std::string_view display);

}  // namespace chronavia
