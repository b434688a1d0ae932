#include <QApplication>
#include <QLatin1String>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/no_display.h"
#include "app/program.h"
#include "app/start_plan.h"
#include "app/usage.h"
#include "app/xscreensaver.h"
#include "platform/qt/application.h"
#include "platform/qt/hack_window.h"
#include "platform/qt/held_messages.h"
#include "platform/qt/local_zone.h"
#include "platform/qt/session_bus.h"

namespace {

void PrintLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Writes an answer to standard output: 0, or the failure's exit code where it could not, after
// saying so.
int PrintOut(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
  PrintLine(chronavia::NotWrittenLine(std::strerror(errno)));
  return chronavia::kExitFailed;
}

// The preview and the XScreenSaver hack draw into another program's X window, so they take
// Qt's X11 platform also in a Wayland session (through XWayland). False where no X display is
// named, after saying so.
bool PrepareXWindowModes(const std::vector<std::string>& args, const char* xscreensaverWindow) {
  const chronavia::Mode mode = chronavia::SelectMode(args);
  const bool intoXWindow = mode == chronavia::Mode::Preview ||
                           (mode == chronavia::Mode::FullScreen &&
                            chronavia::XScreenSaverWindow(args, xscreensaverWindow).has_value());
  if (!intoXWindow || std::getenv("QT_QPA_PLATFORM")) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    PrintLine(chronavia::NoXDisplayLine());
    return false;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
  const chronavia::StartPlan plan = chronavia::PlanStart(given, xscreensaverWindow);
  switch (plan.Action) {
    case chronavia::StartAction::ShowUsage:
      return PrintOut(chronavia::UsageText());
    case chronavia::StartAction::ShowVersion:
      return PrintOut(chronavia::VersionText());
    case chronavia::StartAction::Refuse:
      for (const std::string& line : plan.Messages) PrintLine(line);
      return chronavia::kExitBadValue;
    case chronavia::StartAction::Run:
      break;
  }

  const std::vector<std::string>& args = plan.Args;
  // A display server that goes away while the program writes to it: the write fails and the
  // program ends as for any lost display, not killed by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // As the user set them, before the X window modes choose X11.
  const chronavia::DisplayVariables display{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                            std::getenv("QT_QPA_PLATFORM")};
  if (!PrepareXWindowModes(args, xscreensaverWindow)) return chronavia::kExitNoDisplay;
  if (!chronavia::DisplayNamed(display)) {
    PrintLine(chronavia::NoDisplayLine(display));
    return chronavia::kExitNoDisplay;
  }
  // The full-screen windows are frameless and drawn without OpenGL; Qt's Wayland backend would
  // load its EGL integration (Mesa and LLVM, some 50 MiB resident) only to learn whether it
  // could draw window frames. An error box there is framed by the compositor where it frames
  // windows (sway, KWin), unframed elsewhere.
  if (chronavia::SelectMode(args) == chronavia::Mode::FullScreen) {
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
    chronavia::qt::PrepareZoneReading();  // the faces follow the zone; no thread runs yet
  }
  // Qt sees only the program name, so that no argument of the host is taken as a Qt option.
  std::setlocale(LC_ALL, "");  // the user's locale for the weekday names and time separator
  int qtArgc = argc > 0 ? 1 : 0;
  chronavia::qt::NoStartedSessionBus bus;
  chronavia::qt::HeldMessages held(chronavia::NoDisplayLine(display));
  QApplication qtApp(qtArgc, argv);
  held.Release();
  // A refusal comes alone, before any warning.
  if (plan.Window && !chronavia::qt::HostWindowExists(plan.Window->Id)) {
    PrintLine(chronavia::NoSuchWindowLine(*plan.Window));
    return chronavia::kExitBadValue;
  }
  // The warnings once the program runs: where it cannot, its one line stands alone.
  for (const std::string& line : plan.Messages) PrintLine(line);
  bus.QtStarted();
  chronavia::qt::QtApplication app(args, xscreensaverWindow, plan.Choices);
  const int code = chronavia::RunProgram(app, args);
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    // Qt's Wayland display can deadlock with its event thread while it is destroyed. Nothing
    // is left to save: the kernel drops the instance lock, the compositor the windows.
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
