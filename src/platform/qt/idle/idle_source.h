#pragma once

#include <functional>

namespace chronavia::qt {

// What an idle source reports; each is called from the event loop.
struct IdleEvents {
  std::function<void()> Idle;    // no input for the time asked
  std::function<void()> Active;  // input again, after Idle
  std::function<void()> Gone;    // the source ended with the session, as GNOME's Mutter does
};

// The session's own idle time, told by events: none of them polls.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // Counts the idle time afresh from now, as after input.
  virtual void Restart() = 0;
};

}  // namespace chronavia::qt
