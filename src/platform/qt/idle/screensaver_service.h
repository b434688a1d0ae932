#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace chronavia::qt {

// org.freedesktop.ScreenSaver's Inhibit and UnInhibit on the session bus, as browsers and
// players call them: the clock is held back while any inhibition lasts. An inhibition ends
// with UnInhibit from its caller, or with the caller's connection.
class ScreenSaverService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  // Null where another program owns the name, or there is no session bus. held: called when
  // the first inhibition begins (true) and the last ends (false).
  static std::unique_ptr<ScreenSaverService> Serve(QDBusConnection bus,
                                                   std::function<void(bool)> held);
  ~ScreenSaverService() override;

 public Q_SLOTS:
  uint Inhibit(const QString& application, const QString& reason);
  void UnInhibit(uint cookie);

 private:
  ScreenSaverService(QDBusConnection bus, std::function<void(bool)> held);
  void Forget(const QString& caller);
  void Changed(bool wasHeld);

  QDBusConnection bus_;
  std::function<void(bool)> held_;
  QDBusServiceWatcher callers_;
  std::map<uint, QString> inhibitions_;  // cookie: the caller's unique name
  uint nextCookie_ = 1;
};

}  // namespace chronavia::qt
