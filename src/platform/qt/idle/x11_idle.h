#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/qt/idle/idle_source.h"

namespace chronavia::qt {

class SessionDisplay;

// The X server's own idle time: alarms on the SYNC extension's IDLETIME counter, which the
// server fires from its own timers.
class X11Idle final : public IdleSource {
 public:
  // Null where the server has no IDLETIME counter; error then says why.
  static std::unique_ptr<X11Idle> Open(SessionDisplay& display, std::chrono::milliseconds after,
                                       IdleEvents events, std::string& error);
  ~X11Idle() override;

  void Restart() override;

 private:
  X11Idle(SessionDisplay& display, std::chrono::milliseconds after, IdleEvents events)
      : display_(display), after_(after), events_(std::move(events)) {}
  std::uint32_t Alarm(std::uint32_t alarm, std::int64_t value, bool rising, bool once);
  void Event(std::uint32_t alarm);

  SessionDisplay& display_;
  std::chrono::milliseconds after_;
  IdleEvents events_;
  std::uint8_t firstEvent_ = 0;
  std::uint32_t counter_ = 0;
  std::uint32_t idle_ = 0;     // each idle time reached, once per period without input
  std::uint32_t restart_ = 0;  // the idle time counted from a restart, once
  std::uint32_t active_ = 0;   // the input after an idle time, once
};

}  // namespace chronavia::qt
