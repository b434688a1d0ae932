#include "platform/qt/time_changes.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <memory>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace chronavia::qt {

namespace {

// How far ahead the clock watch is armed; should it expire, the faces only tick once more.
constexpr std::time_t kClockWatchSpan = 24 * 60 * 60;  // s

// The process's watches, and who listens; all on the thread of the faces.
struct Shared {
  std::vector<TimeChanges::Listener*> listeners;
  std::unique_ptr<TimeChanges> watches;
  bool telling = false;  // the watches are in use further up the stack
};

Shared& Process() {
  static Shared shared;
  return shared;
}

}  // namespace

TimeChanges::Listener::Listener(std::function<void()> changed) : changed_(std::move(changed)) {
  TimeChanges::Join(*this);
}

TimeChanges::Listener::~Listener() { Stop(); }

void TimeChanges::Listener::Stop() {
  if (listening_) TimeChanges::Leave(*this);
}

TimeChanges::TimeChanges() {
  clockWatch_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (clockWatch_ < 0) return;
  clockWatchReady_.emplace(clockWatch_, QSocketNotifier::Read);
  QObject::connect(&*clockWatchReady_, &QSocketNotifier::activated, [this] { ClockWatchReady(); });
  ArmClockWatch();
}

TimeChanges::~TimeChanges() {
  clockWatchReady_.reset();
  if (clockWatch_ >= 0) close(clockWatch_);
}

void TimeChanges::Join(Listener& listener) {
  Shared& shared = Process();
  shared.listeners.push_back(&listener);
  listener.listening_ = true;
  if (!shared.watches) shared.watches.reset(new TimeChanges);
}

void TimeChanges::Leave(Listener& listener) {
  Shared& shared = Process();
  std::erase(shared.listeners, &listener);
  listener.listening_ = false;
  if (shared.listeners.empty() && !shared.telling) shared.watches.reset();
}

void TimeChanges::ArmClockWatch() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  itimerspec until{};
  until.it_value.tv_sec = now.tv_sec + kClockWatchSpan;
  timerfd_settime(clockWatch_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &until, nullptr);
}

void TimeChanges::ClockWatchReady() {
  std::uint64_t expirations = 0;
  // ECANCELED: the clock was set. Either way the watch is armed again and the faces are told.
  if (read(clockWatch_, &expirations, sizeof expirations) < 0 && errno != ECANCELED) return;
  ArmClockWatch();
  Tell();
}

void TimeChanges::Tell() {
  Shared& shared = Process();
  // A face told may stop listening, or end another's listening, before the others are told.
  const std::vector<Listener*> told = shared.listeners;
  shared.telling = true;
  for (Listener* listener : told) {
    if (std::ranges::find(shared.listeners, listener) != shared.listeners.end()) {
      listener->changed_();
    }
  }
  shared.telling = false;
  // Closed once the watch that tells has returned, should the last listener have gone.
  if (shared.listeners.empty()) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
          if (Process().listeners.empty()) Process().watches.reset();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace chronavia::qt
