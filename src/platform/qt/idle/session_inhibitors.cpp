/*
 * Tells a callback whether the session manager reports idling as inhibited. Watch subscribes to
 * two signals and asks once; a signal or a new owner of the service name leads back to Ask, which
 * queries the state anew and passes on a change. The signals' content is not read, so inhibited_
 * follows the manager's answer and no count of inhibitors is kept.
 */
#include "platform/qt/idle/session_inhibitors.h"

#include <QString>

#include <utility>

namespace chronavia::qt {

namespace {

constexpr const char* kName = "org.gnome.SessionManager";
constexpr const char* kPath = "/org/gnome/SessionManager";
constexpr const char* kInterface = "org.gnome.SessionManager";
// GsmInhibitorFlag's idle.
constexpr uint kIdle = 8;

}  // namespace

std::unique_ptr<SessionInhibitors> SessionInhibitors::Watch(QDBusConnection bus,
                                                            std::function<void(bool)> held) {
  // Without a bus the caller gets null and held is not called.
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<SessionInhibitors> inhibitors(new SessionInhibitors(bus, std::move(held)));
  for (const char* signal : {"InhibitorAdded", "InhibitorRemoved"}) {
    bus.connect(QString::fromLatin1(kName), QString::fromLatin1(kPath),
                QString::fromLatin1(kInterface), QString::fromLatin1(signal), inhibitors.get(),
                SLOT(Changed(QDBusMessage)));
  }
  // Subscribed before asking, so an inhibitor added in between is not missed. held may run in
  // here, before the caller has the returned pointer.
  inhibitors->Ask();
  return inhibitors;
}

SessionInhibitors::SessionInhibitors(QDBusConnection bus, std::function<void(bool)> held)
    : bus_(bus), held_(std::move(held)) {
  // Its inhibitors end with it; one that comes later may have some.
  manager_.setConnection(bus_);
  manager_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  manager_.addWatchedService(QString::fromLatin1(kName));
  connect(&manager_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { Ask(); });
}

void SessionInhibitors::Changed(const QDBusMessage&) { Ask(); }

void SessionInhibitors::Ask() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(kName), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
      QStringLiteral("IsInhibited"));
  call.setArguments({QVariant::fromValue(kIdle)});
  // Asking must not start a session manager where none runs.
  call.setAutoStartService(false);
  // No session manager, or none that answers: nothing held.
  const QDBusMessage reply = bus_.call(call);
  const bool inhibited = reply.type() == QDBusMessage::ReplyMessage &&
                         !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
  // inhibited_ starts false, so a first answer of no is not reported.
  if (inhibited == inhibited_) return;
  inhibited_ = inhibited;
  if (held_) held_(inhibited);
}

}  // namespace chronavia::qt
