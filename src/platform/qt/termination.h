#pragma once

#include <functional>

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// SIGTERM and SIGINT call end from the event loop; once per process.
void OnTerminationSignals(std::function<void()> end);

// SIGTERM and SIGINT end the run as a termination request does, with exit code 0.
void EndRunOnTerminationSignals(Application& app);

}  // namespace chronavia::qt
