#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/xscreensaver.h"
#include "platform/qt/application.h"
#include "platform/qt/session_bus.h"
#include "saver/face_choices.h"

namespace {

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
    std::fprintf(stderr,
                 "chronavia: the preview and the XScreenSaver mode draw into an X window, and "
                 "no X display is set (DISPLAY); nothing to draw into.\n");
    return false;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The face options count in full-screen mode only; the other modes ignore them, as any
  // argument they do not know.
  chronavia::FaceChoices choices;
  if (chronavia::SelectMode(args) == chronavia::Mode::FullScreen) {
    const auto parsed = chronavia::ParseSaverChoices(args);
    if (const auto* error = std::get_if<chronavia::FaceOptionError>(&parsed)) {
      std::fprintf(stderr, "chronavia: %s: %s\n", error->Option.c_str(), error->Message.c_str());
      return 2;
    }
    choices = std::get<chronavia::FaceChoices>(parsed);
  }
  const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
  if (!PrepareXWindowModes(args, xscreensaverWindow)) return 0;
  // Qt sees only the program name, so that no argument of the host is taken as a Qt option.
  std::setlocale(LC_ALL, "");  // the user's locale for the weekday names and time separator
  int qtArgc = argc > 0 ? 1 : 0;
  chronavia::qt::NoStartedSessionBus bus;
  QApplication qtApp(qtArgc, argv);
  bus.QtStarted();
  chronavia::qt::QtApplication app(args, xscreensaverWindow, choices);
  const int code = chronavia::RunProgram(app, args);
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    // Qt's Wayland display can deadlock with its event thread while it is destroyed. Nothing
    // is left to save: the kernel drops the instance lock, the compositor the windows.
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
