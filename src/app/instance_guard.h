#pragma once

#include <string>

#include "platform/single_instance.h"

namespace chronavia {

inline constexpr const char* kInstanceLockName = "ssHoraluxFree";

// Module einmal's start-up and shutdown: only one process of the program runs at a time.
class InstanceGuard {
 public:
  explicit InstanceGuard(SingleInstance& system) : system_(system) {}

  // Takes the lock. Where another process holds it, brings that process's application window
  // (one captioned with our still default title) to the front and answers false: the process
  // then ends. A lock that cannot be made for another reason lets the program run.
  bool Start(const std::string& currentTitle);
  // Releases the lock, where Start took it.
  void Finish();

  WindowId OtherWindow() const { return otherWindow_; }

 private:
  SingleInstance& system_;
  bool started_ = false;
  bool owned_ = false;
  WindowId otherWindow_ = 0;
};

}  // namespace chronavia
