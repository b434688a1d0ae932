#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/qt/application.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Qt sees only the program name, so that no argument of the host is taken as a Qt option.
  std::setlocale(LC_ALL, "");  // the user's locale for the weekday names and time separator
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication qtApp(qtArgc, argv);
  chronavia::qt::QtApplication app(args, std::getenv("XSCREENSAVER_WINDOW"));
  return chronavia::RunProgram(app, args);
}
