#pragma once

#include <functional>

namespace chronavia::qt {

// What an idle source reports; each is called from the event loop.
struct IdleEvents {
  std::function<void()> Idle;    // no input for the time asked
  std::function<void()> Active;  // input again, after Idle
  std::function<void()> Gone;    // the session ended, where the source tells (Mutter on Wayland)
};

// The session's own idle time, told by events: none of them polls.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // Counts the idle time afresh from now, as after input.
  virtual void Restart() = 0;
};

}  // namespace chronavia::qt
