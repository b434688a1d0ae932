/*
 * Entry point: splits the command line, taken as UTF-16 and turned into UTF-8, and hands the
 * arguments to RunProgram, whose result is the exit code.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/win32/application.h"
#include "platform/win32/text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The program's own splitting rules, not CommandLineToArgvW's.
  std::vector<std::string> args =
      chronavia::SplitCommandLine(chronavia::win32::Utf8(GetCommandLineW()));
  // Erasing from an empty vector is undefined, hence the test.
  if (!args.empty()) args.erase(args.begin());  // the program itself
  chronavia::win32::Win32Application app;
  return chronavia::RunProgram(app, args);
}
