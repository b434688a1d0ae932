#include "platform/qt/idle/mutter_idle.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QString>

#include <utility>

namespace chronavia::qt {

namespace {

constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

std::unique_ptr<MutterIdle> MutterIdle::Open(QDBusConnection bus, std::chrono::milliseconds after,
                                             IdleEvents events, bool endsTheSession,
                                             std::string& error) {
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QString::fromLatin1(kName))) {
    error = "no org.gnome.Mutter.IdleMonitor on the session bus";
    return nullptr;
  }
  std::unique_ptr<MutterIdle> idle(new MutterIdle(bus, after, std::move(events), endsTheSession));
  // Signals that come in while a call waits are handled after it, with its id known.
  bus.connect(QString::fromLatin1(kName), QString::fromLatin1(kPath),
              QString::fromLatin1(kInterface), QStringLiteral("WatchFired"), idle.get(),
              SLOT(WatchFired(uint)));
  if (!idle->Arm()) {
    error = "org.gnome.Mutter.IdleMonitor refused an idle watch";
    return nullptr;
  }
  return idle;
}

MutterIdle::MutterIdle(QDBusConnection bus, std::chrono::milliseconds after, IdleEvents events,
                       bool endsTheSession)
    : bus_(bus), after_(after), events_(std::move(events)), endsTheSession_(endsTheSession) {
  owner_.setConnection(bus_);
  owner_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  owner_.addWatchedService(QString::fromLatin1(kName));
  connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { OwnerChanged(owner); });
}

bool MutterIdle::Arm() {
  idle_ = Watch("AddIdleWatch", {QVariant::fromValue<qulonglong>(after_.count())});
  if (!idle_) return false;
  // The idle time before the start does not count.
  Restart();
  return true;
}

void MutterIdle::OwnerChanged(const QString& owner) {
  // The watches ended with their Mutter.
  idle_ = restart_ = active_ = 0;
  if (!owner.isEmpty()) {
    // A shell that took the name (a restart, gnome-shell --replace): its watches count.
    Arm();
  } else if (endsTheSession_ && events_.Gone) {
    events_.Gone();
  }
}

MutterIdle::~MutterIdle() {
  for (uint* watch : {&idle_, &restart_, &active_}) Remove(*watch);
}

QVariant MutterIdle::Call(const char* method, const QVariantList& args) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromLatin1(kName), QString::fromLatin1(kPath),
                                     QString::fromLatin1(kInterface), QString::fromLatin1(method));
  call.setArguments(args);
  call.setAutoStartService(false);
  const QDBusMessage reply = bus_.call(call);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().constFirst();
}

uint MutterIdle::Watch(const char* method, const QVariantList& args) {
  return Call(method, args).toUInt();
}

void MutterIdle::Remove(uint& watch) {
  if (!watch) return;
  Call("RemoveWatch", {QVariant::fromValue(watch)});
  watch = 0;
}

void MutterIdle::WatchActive() {
  if (!active_) active_ = Watch("AddUserActiveWatch");
}

void MutterIdle::Restart() {
  // Mutter's idle watches count from the last input only: one at the idle time now and the
  // time asked, until input, after which the plain watch counts again.
  WatchActive();
  const QVariant now = Call("GetIdletime");
  if (!now.isValid()) return;
  Remove(restart_);
  restartedAt_ = now.toULongLong();
  restart_ =
      Watch("AddIdleWatch", {QVariant::fromValue<qulonglong>(restartedAt_ + after_.count())});
}

bool MutterIdle::CountsAfresh() {
  // Mutter counts from now without input where the session manager's inhibition ends: then
  // the idle time falls, and the plain watch is the one that counts.
  const QVariant now = Call("GetIdletime");
  return now.isValid() && now.toULongLong() < restartedAt_;
}

void MutterIdle::WatchFired(uint id) {
  if (!id) return;
  if (id == active_) {
    // Mutter ends a user-active watch as it fires.
    active_ = 0;
    Remove(restart_);
    if (std::exchange(idleTold_, false) && events_.Active) events_.Active();
    return;
  }
  if (id != idle_ && id != restart_) return;
  // The plain watch may count from input before the restart.
  if (id == idle_ && restart_ && !CountsAfresh()) return;
  Remove(restart_);
  idleTold_ = true;
  WatchActive();
  if (events_.Idle) events_.Idle();
}

}  // namespace chronavia::qt
