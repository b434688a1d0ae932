#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include <functional>
#include <memory>

namespace chronavia::qt {

// GNOME's session manager's idle inhibitors (org.gnome.SessionManager), which players and
// presentations take through GTK: the clock is held back while any lasts. Asked at the start
// and at each inhibitor added or removed, which every version of the session manager signals.
class SessionInhibitors final : public QObject {
  Q_OBJECT

 public:
  // held: called at each change, and at the start where the session is inhibited already.
  static std::unique_ptr<SessionInhibitors> Watch(QDBusConnection bus,
                                                  std::function<void(bool)> held);

 private Q_SLOTS:
  void Changed(const QDBusMessage&);

 private:
  SessionInhibitors(QDBusConnection bus, std::function<void(bool)> held);
  void Ask();

  QDBusConnection bus_;
  std::function<void(bool)> held_;
  QDBusServiceWatcher manager_;
  bool inhibited_ = false;
};

}  // namespace chronavia::qt
