#pragma once

namespace chronavia {
class Application;
}

namespace chronavia::qt {

// SIGTERM and SIGINT end the run as a termination request does, with exit code 0.
void EndRunOnTerminationSignals(Application& app);

}  // namespace chronavia::qt
