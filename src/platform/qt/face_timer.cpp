/*
 * Construction arms the first tick; each later one needs another Start, so a tick that arms
 * nothing ends the sequence.
 */
#include "platform/qt/face_timer.h"

#include <utility>

#include "saver/saver_form.h"

namespace chronavia::qt {

FaceTimer::FaceTimer(std::function<void()> tick, std::function<void()> clockChanged)
    : tick_(std::move(tick)), changes_(std::move(clockChanged)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
  timer_.start(TForm1::kTimer1Interval);
}

// Starting a running QTimer replaces its pending tick.
void FaceTimer::Start(int milliseconds) { timer_.start(milliseconds); }

void FaceTimer::Stop() {
  timer_.stop();
  changes_.Stop();
}

}  // namespace chronavia::qt
