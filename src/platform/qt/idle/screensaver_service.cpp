/*
 * Takes the bus calls by which other programs hold the clock back and turns them into one yes or
 * no for the callback given to Serve. Inhibit stores a cookie with its caller's unique name in
 * inhibitions_; UnInhibit, or the caller's leaving the bus, takes it out. Each of these notes
 * whether anything was held before its change and passes that to Changed, which decides whether to
 * call back.
 */
#include "platform/qt/idle/screensaver_service.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <algorithm>

namespace chronavia::qt {

namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";
// Callers use either path.
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};
// A caller cannot make this program hold more than this.
constexpr std::size_t kMostInhibitions = 1024;

}  // namespace

std::unique_ptr<ScreenSaverService> ScreenSaverService::Serve(QDBusConnection bus,
                                                              std::function<void(bool)> held) {
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<ScreenSaverService> service(new ScreenSaverService(bus, std::move(held)));
  for (const char* path : kPaths) {
    // The objects are registered before the name, so that a call made as soon as the name is owned
    // finds them.
    bus.registerObject(QString::fromLatin1(path), service.get(),
                       QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllSlots);
  }
  // Not queued: where another program owns the name, it answers the calls.
  const auto reply = bus.interface()->registerService(
      QString::fromLatin1(kName), QDBusConnectionInterface::DontQueueService,
      QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    for (const char* path : kPaths) bus.unregisterObject(QString::fromLatin1(path));
    return nullptr;
  }
  return service;
}

ScreenSaverService::ScreenSaverService(QDBusConnection bus, std::function<void(bool)> held)
    : bus_(bus), held_(std::move(held)) {
  callers_.setConnection(bus_);
  // A unique name goes away with its connection, so a caller that crashes lets go of its
  // inhibitions too.
  callers_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, this,
          [this](const QString& caller) { Forget(caller); });
}

ScreenSaverService::~ScreenSaverService() {
  bus_.unregisterService(QString::fromLatin1(kName));
  for (const char* path : kPaths) bus_.unregisterObject(QString::fromLatin1(path));
}

uint ScreenSaverService::Inhibit(const QString&, const QString&) {
  const QString caller = message().service();
  // The limit counts the inhibitions of all callers together. The error is the reply; the 0
  // returned after it is not sent.
  if (inhibitions_.size() >= kMostInhibitions) {
    sendErrorReply(QDBusError::LimitsExceeded, QStringLiteral("too many inhibitions"));
    return 0;
  }
  const bool wasHeld = !inhibitions_.empty();
  // Cookies are never 0, and none is given twice while it is held.
  while (nextCookie_ == 0 || inhibitions_.contains(nextCookie_)) ++nextCookie_;
  // The counter may wrap: after 4294967295 it is 0, which the loop above skips at the next call,
  // giving 1 unless that is still held.
  const uint cookie = nextCookie_++;
  inhibitions_.emplace(cookie, caller);
  if (!callers_.watchedServices().contains(caller)) {
    callers_.addWatchedService(caller);
    // A caller gone before the watch began is not reported by it.
    if (!bus_.interface()->isServiceRegistered(caller).value()) {
      // Queued so that Changed below reports the hold first. Run at once, Forget would report
      // false for a hold that was never reported as true.
      const auto forget = [this, caller] { Forget(caller); };
      QMetaObject::invokeMethod(this, forget, Qt::QueuedConnection);
    }
  }
  Changed(wasHeld);
  return cookie;
}

void ScreenSaverService::UnInhibit(uint cookie) {
  const auto found = inhibitions_.find(cookie);
  // Only its caller ends an inhibition.
  if (found == inhibitions_.end() || found->second != message().service()) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such inhibition of this caller"));
    return;
  }
  const bool wasHeld = !inhibitions_.empty();
  // Copied, because the erase destroys the string that found points to.
  const QString caller = found->second;
  inhibitions_.erase(found);
  // The watch is shared by a caller's inhibitions: where it holds cookies 1 and 2, ending 1 keeps
  // the watch and ending 2 removes it.
  if (std::none_of(inhibitions_.begin(), inhibitions_.end(),
                   [&](const auto& entry) { return entry.second == caller; })) {
    callers_.removeWatchedService(caller);
  }
  Changed(wasHeld);
}

// May run twice for one caller, from the watcher and from the queued check in Inhibit; the second
// run finds nothing to erase and reports nothing.
void ScreenSaverService::Forget(const QString& caller) {
  const bool wasHeld = !inhibitions_.empty();
  std::erase_if(inhibitions_, [&](const auto& entry) { return entry.second == caller; });
  callers_.removeWatchedService(caller);
  Changed(wasHeld);
}

void ScreenSaverService::Changed(bool wasHeld) {
  const bool held = !inhibitions_.empty();
  // Going from 0 to 1 inhibitions reports true, from 1 to 2 nothing, and from 2 to 0, when a
  // caller leaves, false once.
  if (held != wasHeld && held_) held_(held);
}

}  // namespace chronavia::qt
