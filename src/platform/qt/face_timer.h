#pragma once

#include <QTimer>

#include <functional>

#include "platform/qt/time_changes.h"

namespace chronavia::qt {

// Timer1 of the full-screen faces: single shot and precise, because each tick arms the next
// one at the moment the face may next change. It also tells at once when the wall clock is
// set, the machine wakes from sleep or the local zone changes: its own clock counts none of
// them, so the face would show the old time until the tick it armed before.
class FaceTimer {
 public:
  // Ticks first after the form's tick interval.
  FaceTimer(std::function<void()> tick, std::function<void()> clockChanged);
  FaceTimer(const FaceTimer&) = delete;
  FaceTimer& operator=(const FaceTimer&) = delete;

  // (Re)starts it to tick once, that many milliseconds from now.
  void Start(int milliseconds);
  // Ticks no more and is told of no change.
  void Stop();

 private:
  std::function<void()> tick_;
  QTimer timer_;
  TimeChanges::Listener changes_;
};

}  // namespace chronavia::qt
