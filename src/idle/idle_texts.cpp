/*
 * Each message joins fixed wording with what the caller passes in and goes through one helper that
 * adds the program's name. Nothing is printed or remembered here.
 */
#include "idle/idle_texts.h"

#include "cli/echoed_text.h"
#include "cli/messages.h"

namespace chronavia {

namespace {

std::string Line(std::string_view text) { return MessageLine(Program::Idle, text); }

}  // namespace

std::string OtherHostLine(OtherHost host) {
  switch (host) {
    case OtherHost::XScreenSaver:
      return Line("XScreenSaver runs on this display and starts the saver itself");
    case OtherHost::Mate:
      return Line("MATE's screen saver runs in this session and starts the saver itself");
    case OtherHost::Xfce:
      return Line("Xfce's screen saver runs in this session and starts the saver itself");
    case OtherHost::Idle:
      return Line("another chronavia-idle runs in this session");
  }
  // Reached only by a value outside the enumerators, as each case returns; the result then lacks
  // even the program's name.
  return {};
}

std::string NoIdleTimeLine(std::string_view why) {
  return Line("this session tells no idle time: " + std::string(why));
}

std::string NoDisplayLine(std::string_view why) { return Line(why); }

std::string CannotStartLine(std::string_view program, std::string_view reason) {
  // Only the program's name goes through CleanedText; the reason is put in unchanged.
  return Line("cannot start '" + CleanedText(program) + "': " + std::string(reason));
}

std::string OptionFileLine(std::string_view path, std::string_view text) {
  return Line(CleanedText(path) + ": " + std::string(text));
}

std::string IdleLockName(std::string_view display) {
  std::string name = "chronavia-idle-";
  for (const char c : display) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == ':' || c == '_' || c == '-';
    // Works byte by byte: ":0" gives "chronavia-idle-:0", "a/b:0" ends in "a_b:0", so no slash can
    // turn the name into a path.
    name += kept ? c : '_';
  }
  return name;
}

}  // namespace chronavia
