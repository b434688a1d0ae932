/*
 * Turns SIGTERM and SIGINT into an ordinary callback: the handler writes a byte to one end of a
 * socket pair, and a notifier on the other end runs the callback in the event loop.
 */
#include "platform/qt/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/application.h"

namespace chronavia::qt {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop picks the byte up.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

}  // namespace

void OnTerminationSignals(std::function<void()> end) {
  // A second call changes nothing, so the first callback stays. If no pair can be made, the
  // signals keep their previous handling.
  if (signalPipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    return;
  }
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [end = std::move(end)] {
    char byte;
    // Takes one byte per activation; bytes left over activate the notifier again.
    [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
    end();
  });
  struct sigaction action = {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void EndRunOnTerminationSignals(Application& app) {
  OnTerminationSignals([&app] { app.Terminate(); });
}

}  // namespace chronavia::qt
