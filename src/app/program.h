#pragma once

#include <span>
#include <string>

namespace chronavia {

class Application;

// The program from module start-up to shutdown, around the main block. args are the
// command-line arguments behind the program name. Returns the exit code, 0 on every path.
int RunProgram(Application& app, std::span<const std::string> args);

}  // namespace chronavia
