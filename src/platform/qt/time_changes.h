#pragma once

#include <QSocketNotifier>

#include <functional>
#include <optional>

#include "platform/qt/zone_watch.h"

namespace chronavia::qt {

// Tells when the wall clock is set, the machine wakes from sleep or the local zone changes.
// One clock watch and one zone watch serve the whole process, however many faces listen: the
// zone is read again once per change, not once per face. They are open while a listener is.
class TimeChanges {
 public:
  class Listener {
   public:
    explicit Listener(std::function<void()> changed);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Told no more; the watches close with the last one listening.
    void Stop();

   private:
    friend class TimeChanges;
    std::function<void()> changed_;
    bool listening_ = false;
  };

  ~TimeChanges();
  TimeChanges(const TimeChanges&) = delete;
  TimeChanges& operator=(const TimeChanges&) = delete;

 private:
  TimeChanges();
  static void Join(Listener& listener);
  static void Leave(Listener& listener);

  // Linux cancels a timer on the real-time clock that asks for it whenever that clock is set,
  // and at every resume: one that is never meant to expire tells of both.
  void ArmClockWatch();
  void ClockWatchReady();
  void Tell();

  int clockWatch_ = -1;  // a timerfd
  std::optional<QSocketNotifier> clockWatchReady_;
  ZoneWatch zoneWatch_{[this] { Tell(); }};
};

}  // namespace chronavia::qt
