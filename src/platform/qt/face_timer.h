#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <optional>

#include "platform/qt/zone_watch.h"

namespace chronavia::qt {

// Timer1 of the full-screen faces: single shot and precise, because each tick arms the next
// one at the moment the face may next change. It also tells at once when the wall clock is
// set, the machine wakes from sleep or the local zone changes: its own clock counts none of
// them, so the face would show the old time until the tick it armed before.
class FaceTimer {
 public:
  // Ticks first after the form's tick interval.
  FaceTimer(std::function<void()> tick, std::function<void()> clockChanged);
  ~FaceTimer();
  FaceTimer(const FaceTimer&) = delete;
  FaceTimer& operator=(const FaceTimer&) = delete;

  // (Re)starts it to tick once, that many milliseconds from now.
  void Start(int milliseconds);
  void Stop();

 private:
  // Linux cancels a timer on the real-time clock that asks for it whenever that clock is set,
  // and at every resume: one that is never meant to expire tells of both.
  void ArmClockWatch();
  void ClockWatchReady();

  std::function<void()> tick_;
  std::function<void()> clockChanged_;
  QTimer timer_;
  int clockWatch_ = -1;  // a timerfd
  std::optional<QSocketNotifier> clockWatchReady_;
  ZoneWatch zoneWatch_{[this] { clockChanged_(); }};
};

}  // namespace chronavia::qt
