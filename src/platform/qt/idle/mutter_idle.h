#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <chrono>
#include <memory>
#include <string>

#include "platform/qt/idle/idle_source.h"

namespace chronavia::qt {

// GNOME's idle time: Mutter's IdleMonitor on the session bus, whose watches fire when the idle
// time reaches theirs and when the user is active again. Mutter sends their signals to this
// program alone, and ends them with its connection.
class MutterIdle final : public QObject, public IdleSource {
  Q_OBJECT

 public:
  // Null where no one owns Mutter's name or it refuses the watches; error then says why.
  // endsTheSession: Mutter leaving the bus is the session's end (Wayland, where the shell is
  // the display server); elsewhere a shell may take its place (on X11 a restart of the shell
  // leaves the name without an owner for a moment), whose watches count then.
  static std::unique_ptr<MutterIdle> Open(QDBusConnection bus, std::chrono::milliseconds after,
                                          IdleEvents events, bool endsTheSession,
                                          std::string& error);
  ~MutterIdle() override;

  void Restart() override;

 private Q_SLOTS:
  void WatchFired(uint id);

 private:
  MutterIdle(QDBusConnection bus, std::chrono::milliseconds after, IdleEvents events,
             bool endsTheSession);
  // The watches, on the Mutter that owns the name now.
  bool Arm();
  void OwnerChanged(const QString& owner);
  // The answer's first value, invalid where Mutter gave none.
  QVariant Call(const char* method, const QVariantList& args = {});
  // A watch's id, 0 where Mutter gave none.
  uint Watch(const char* method, const QVariantList& args = {});
  void Remove(uint& watch);
  void WatchActive();
  bool CountsAfresh();

  QDBusConnection bus_;
  std::chrono::milliseconds after_;
  IdleEvents events_;
  bool endsTheSession_;
  QDBusServiceWatcher owner_;
  uint idle_ = 0;               // each idle time reached, once per period without input
  uint restart_ = 0;            // the idle time counted from a restart, until input
  uint active_ = 0;             // the next input, once
  qulonglong restartedAt_ = 0;  // the idle time at the restart, in milliseconds
  bool idleTold_ = false;
};

}  // namespace chronavia::qt
