#include "platform/qt/face_timer.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

#include "saver/saver_form.h"

namespace chronavia::qt {

namespace {

// How far ahead the clock watch is armed; should it expire, the face only ticks once more.
constexpr std::time_t kClockWatchSpan = 24 * 60 * 60;  // s

}  // namespace

FaceTimer::FaceTimer(std::function<void()> tick, std::function<void()> clockChanged)
    : tick_(std::move(tick)), clockChanged_(std::move(clockChanged)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
  clockWatch_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (clockWatch_ >= 0) {
    clockWatchReady_.emplace(clockWatch_, QSocketNotifier::Read);
    QObject::connect(&*clockWatchReady_, &QSocketNotifier::activated,
                     [this] { ClockWatchReady(); });
    ArmClockWatch();
  }
  timer_.start(TForm1::kTimer1Interval);
}

FaceTimer::~FaceTimer() {
  clockWatchReady_.reset();
  if (clockWatch_ >= 0) close(clockWatch_);
}

void FaceTimer::Start(int milliseconds) { timer_.start(milliseconds); }

void FaceTimer::Stop() {
  timer_.stop();
  if (clockWatchReady_) clockWatchReady_->setEnabled(false);
}

void FaceTimer::ArmClockWatch() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  itimerspec until{};
  until.it_value.tv_sec = now.tv_sec + kClockWatchSpan;
  timerfd_settime(clockWatch_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &until, nullptr);
}

void FaceTimer::ClockWatchReady() {
  std::uint64_t expirations = 0;
  // ECANCELED: the clock was set. Either way the watch is armed again and the face is told.
  if (read(clockWatch_, &expirations, sizeof expirations) < 0 && errno != ECANCELED) return;
  ArmClockWatch();
  clockChanged_();
}

}  // namespace chronavia::qt
